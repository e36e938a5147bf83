#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// The first item of the Help menu: "<name> Help", in the language the
// package chooses for itself.
struct MenuHelp
{
    QString appName;
    std::optional<QKeySequence> shortcut;
    std::function<void()> action;

    MenuHelp(QString appName, std::optional<QKeySequence> shortcut, std::function<void()> action);
    // No shortcut; the item opens `address` in the desktop's browser.
    MenuHelp(QString appName, const QUrl& address);

    // The package's languages, in order; the first is also the fallback.
    static const QStringList& languages();

    // What the choice of language looks at.
    struct LanguageSources
    {
        QStringList applicationLocalizations; // the application's own translations ("Base" aside)
        QStringList preferredLocalizations;   // of those, in the user's order
        QStringList preferredLanguages;       // the user's languages, in order
        bool applicationBundle = false;
    };
    static QString chooseLocalization(const LanguageSources& sources);

    // The language chosen for this process, worked out once on first use.
    static QString helpLocalization();

    // "<appName> Help" in `language`; the English text when there is no translation.
    static QString helpTitle(const QString& appName, const QString& language);
    // "Close Window" in `language`.
    static QString closeWindowTitle(const QString& language);
};
