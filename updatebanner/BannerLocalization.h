#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The update bar's own language, "en" or "es", picked once per process from
// the application's localizations, and its string table. Texts are looked
// up by their English wording with "%@" for each value put in; a text the
// table lacks shows in English.
class BannerLocalization
{
public:
    static const QStringList& supportedLanguages();

    // An installed, localized application decides by its own first
    // preferred localization; a tool without localizations follows the
    // user's languages.
    static QString pickLanguage(const QStringList& localizations, const QStringList& preferredLocalizations,
                                const QStringList& preferredLanguages, bool isAppBundle);

    // The table of `language` from "<root>/<language>.lproj/strings.json";
    // without that folder, the root's own choice: the first of the user's
    // languages that has a folder, else English.
    static QHash<QString, QString> tableFor(const QString& language, const QString& root,
                                            const QStringList& preferredLanguages);

    // The process's localization, from the application's information and
    // the user's languages, with the tables built into this library.
    static const BannerLocalization& shared();

    BannerLocalization(QString language, QHash<QString, QString> table);

    const QString& language() const { return m_language; }
    // The text for `key` with `values` in place of its "%@" in order.
    QString text(const QString& key, const QStringList& values = {}) const;

    // One pass: a value that itself holds "%@" is not filled again.
    static QString substitute(const QString& format, const QStringList& values);

private:
    QString m_language;
    QHash<QString, QString> m_table;
};
