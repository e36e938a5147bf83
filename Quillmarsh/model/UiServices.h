#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// What the model asks of windows: panels, alerts, printing and the file
// browser. The shell provides the real one; tests provide fakes.
class UiServices
{
public:
    enum class ContentType { image, commaSeparatedText, tabSeparatedText, plainText, text };

    virtual ~UiServices() = default;

    // Empty when cancelled.
    virtual QList<QUrl> chooseFiles(const QList<ContentType>& types, bool several,
                                    const std::optional<QString>& message) = 0;
    virtual std::optional<QUrl> chooseFolder(const QString& message, const QString& prompt) = 0;
    virtual std::optional<QUrl> chooseSaveFolder(const QString& message) = 0;
    // True only when the user pressed the action button.
    virtual bool confirm(const QString& title, const QString& message, const QString& actionTitle) = 0;
    virtual void printPDF(const QByteArray& data, const QString& jobTitle,
                          const std::function<void(const QString&)>& failure) = 0;
    virtual void reveal(const QUrl& location) = 0;
};
