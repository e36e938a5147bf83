/*
 * Chooses a language, loads its string table from JSON and fills values into the texts it looks
 * up. The shared instance runs these steps once, on first use, so a later change of the user's
 * languages has no effect on it. Language and table are chosen separately: when the chosen
 * language has no readable table, the table may come from another one.
 */
#include "updatebanner/BannerLocalization.h"

#include "selfupdate/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace {

const QString resourceRoot = QStringLiteral(":/updatebanner");

// Returns false if the file can't be opened or holds no JSON object, which sends tableFor() on to
// its next candidate. Values that aren't strings are skipped, so an empty object still counts as
// found and ends the search.
bool readTable(const QString& path, QHash<QString, QString>* table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (entry.value().isString())
            table->insert(entry.key(), entry.value().toString());
    }
    return true;
}

QString folder(const QString& root, const QString& language)
{
    return QDir(root).filePath(language + QStringLiteral(".lproj/strings.json"));
}

} // namespace

const QStringList& BannerLocalization::supportedLanguages()
{
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("es")};
    return languages;
}

QString BannerLocalization::pickLanguage(const QStringList& localizations, const QStringList& preferredLocalizations,
                                         const QStringList& preferredLanguages, bool isAppBundle)
{
    const QString english = supportedLanguages().first();
    // "Base" names no language, so a list holding only that counts as unlocalized.
    const bool localized = std::any_of(localizations.begin(), localizations.end(),
                                       [](const QString& l) { return l != QLatin1String("Base"); });
    if (localized || isAppBundle) {
        // Only the first preference counts here: with codes fr, es the result is English, while
        // the loop below would pick es.
        const QString first = preferredLocalizations.isEmpty() ? english : AppInfo::languageCode(preferredLocalizations.first());
        return supportedLanguages().contains(first) ? first : english;
    }
    for (const QString& language : preferredLanguages) {
        const QString code = AppInfo::languageCode(language);
        if (supportedLanguages().contains(code))
            return code;
    }
    return english;
}

QHash<QString, QString> BannerLocalization::tableFor(const QString& language, const QString& root,
                                                     const QStringList& preferredLanguages)
{
    QHash<QString, QString> table;
    if (readTable(folder(root, language), &table))
        return table;
    for (const QString& wanted : preferredLanguages) {
        if (readTable(folder(root, AppInfo::languageCode(wanted)), &table))
            return table;
    }
    // The result can be ignored: if this fails too, the table stays empty and text() falls back to
    // its keys.
    readTable(folder(root, supportedLanguages().first()), &table);
    return table;
}

const BannerLocalization& BannerLocalization::shared()
{
    static const BannerLocalization localization = [] {
        const AppInfo& app = AppInfo::main();
        const QStringList userLanguages = QLocale().uiLanguages();
        const QString language = pickLanguage(app.localizations, app.preferredLocalizations(userLanguages),
                                              userLanguages, app.isAppBundle);
        return BannerLocalization(language, tableFor(language, resourceRoot, userLanguages));
    }();
    return localization;
}

BannerLocalization::BannerLocalization(QString language, QHash<QString, QString> table)
    : m_language(std::move(language))
    , m_table(std::move(table))
{
}

QString BannerLocalization::text(const QString& key, const QStringList& values) const
{
    // A missing key serves as its own format, so its placeholders are still filled.
    return substitute(m_table.value(key, key), values);
}

QString BannerLocalization::substitute(const QString& format, const QStringList& values)
{
    QString result;
    qsizetype next = 0;
    qsizetype from = 0;
    // The search resumes in the format, after the placeholder, and never in the result. For "%@ of
    // %@" with "%@" and "5", matches at 0 and 6 give "%@ of 5".
    for (qsizetype at = format.indexOf(QLatin1String("%@")); at >= 0; at = format.indexOf(QLatin1String("%@"), from)) {
        result += QStringView(format).mid(from, at - from);
        // Placeholders beyond the last value become empty; surplus values are ignored.
        result += next < values.size() ? values[next] : QString();
        ++next;
        from = at + 2;
    }
    result += QStringView(format).mid(from);
    return result;
}
