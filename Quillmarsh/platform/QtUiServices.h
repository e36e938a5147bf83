#pragma once

#include "Quillmarsh/model/UiServices.h"

#include <QByteArray>

class QPrinter;
class QWidget;

// UiServices with Qt's own dialogs. Each dialog is modal over the active
// window, when there is one.
class QtUiServices final : public UiServices
{
public:
    QList<QUrl> chooseFiles(const QList<ContentType>& types, bool several,
                            const std::optional<QString>& message) override;
    std::optional<QUrl> chooseFolder(const QString& message, const QString& prompt) override;
    std::optional<QUrl> chooseSaveFolder(const QString& message) override;
    std::optional<QUrl> chooseSaveFile(const QString& proposedName, ContentType type) override;
    bool confirm(const QString& title, const QString& message, const QString& actionTitle) override;
    void printPDF(const QByteArray& data, const QString& jobTitle,
                  const std::function<void(const QString&)>& failure) override;
    void reveal(const QUrl& location) override;
    void openFolder(const QUrl& folder) override;

    // Paints every page of the PDF onto the printer, which is set up already:
    // each page rendered at the printer's resolution (at most 600 dpi),
    // scaled to fit, centred, and turned a quarter when its orientation
    // differs from the paper's. False when the data is no PDF or the printer
    // cannot be painted on.
    static bool printDocument(const QByteArray& data, QPrinter& printer);

    // The dialog filters for the allowed types, the combined one first.
    static QStringList nameFilters(const QList<ContentType>& types);
};
