#pragma once

#include "Quillmarsh/model/UiServices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// Panels and alerts answered from fields the test sets; every question is
// kept. By default every panel is cancelled and every confirmation declined.
class FakeUi final : public UiServices
{
public:
    struct Question
    {
        QString title, message, action;
    };

    QList<QUrl> files;               // what chooseFiles answers
    std::optional<QUrl> folder;      // what both folder panels answer
    std::optional<QUrl> saveFile;    // what the save panel answers
    bool confirms = false;           // what every confirmation answers

    QList<QString> panelMessages;
    QList<QList<ContentType>> fileTypes;
    QList<QString> proposedNames;
    QList<Question> questions;
    QList<QUrl> revealed;
    QList<QUrl> opened;
    struct Print
    {
        QByteArray data;
        QString jobTitle;
    };
    QList<Print> printed;

    QList<QUrl> chooseFiles(const QList<ContentType>& types, bool, const std::optional<QString>& message) override
    {
        fileTypes << types;
        panelMessages << message.value_or(QString());
        return files;
    }
    std::optional<QUrl> chooseFolder(const QString& message, const QString&) override
    {
        panelMessages << message;
        return folder;
    }
    std::optional<QUrl> chooseSaveFolder(const QString& message) override
    {
        panelMessages << message;
        return folder;
    }
    std::optional<QUrl> chooseSaveFile(const QString& proposedName, ContentType) override
    {
        proposedNames << proposedName;
        return saveFile;
    }
    bool confirm(const QString& title, const QString& message, const QString& action) override
    {
        questions << Question{title, message, action};
        return confirms;
    }
    void printPDF(const QByteArray& data, const QString& jobTitle,
                  const std::function<void(const QString&)>&) override
    {
        printed << Print{data, jobTitle};
    }
    void reveal(const QUrl& location) override { revealed << location; }
    void openFolder(const QUrl& folder) override { opened << folder; }
};
