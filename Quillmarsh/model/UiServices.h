#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// What the model asks of windows: panels, alerts, printing and the file
// browser. The shell provides the real one; tests provide fakes. Every call
// is modal: it returns once the user has answered.
class UiServices
{
public:
    enum class ContentType { image, commaSeparatedText, tabSeparatedText, plainText, text, pdf };

    virtual ~UiServices() = default;

    // Files only; empty when cancelled.
    virtual QList<QUrl> chooseFiles(const QList<ContentType>& types, bool several,
                                    const std::optional<QString>& message) = 0;
    // One existing folder; `prompt` titles the confirm button.
    virtual std::optional<QUrl> chooseFolder(const QString& message, const QString& prompt) = 0;
    // One folder, new folders allowed, confirmed with "Save Here".
    virtual std::optional<QUrl> chooseSaveFolder(const QString& message) = 0;
    // A save panel offering `proposedName`, folder creation allowed and the
    // extension shown; none when cancelled.
    virtual std::optional<QUrl> chooseSaveFile(const QString& proposedName, ContentType type) = 0;
    // A warning with "Cancel" first and default; true only when the user
    // pressed the action button.
    virtual bool confirm(const QString& title, const QString& message, const QString& actionTitle) = 0;
    // Reports only a document that cannot be read or a print panel that
    // cannot open; what happens inside the panel is the platform's business.
    virtual void printPDF(const QByteArray& data, const QString& jobTitle,
                          const std::function<void(const QString&)>& failure) = 0;
    // Shows the file or folder, selected, in the file browser.
    virtual void reveal(const QUrl& location) = 0;
    // Opens a folder in the file browser.
    virtual void openFolder(const QUrl& folder) = 0;
};
