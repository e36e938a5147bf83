/*
 * Keeps one process-wide record of the application's details and answers two questions from it:
 * which translations suit the user, and which name to show. Whatever setMain() stores is what
 * main() returns from then on, so it has to run before the first reader needs real values.
 */
#include "selfupdate/AppInfo.h"

#include <QLocale>

namespace {

// Built empty on first use, so main() before setMain() yields a record with no names.
AppInfo& mainInfo()
{
    static AppInfo info;
    return info;
}

// "en_GB" and "en-gb" name the same localization.
bool sameIdentifier(QString a, QString b)
{
    return a.replace(u'_', u'-').compare(b.replace(u'_', u'-'), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList AppInfo::preferredLocalizations(const QStringList& userLanguages) const
{
    QStringList ordered;
    for (const QString& wanted : userLanguages) {
        // The exact localization first ("es-MX"), else one of its language ("es").
        QString match;
        for (const QString& localization : localizations) {
            if (sameIdentifier(localization, wanted)) {
                match = localization;
                break;
            }
        }
        if (match.isEmpty()) {
            for (const QString& localization : localizations) {
                if (localization != QLatin1String("Base") && languageCode(localization) == languageCode(wanted)) {
                    match = localization;
                    break;
                }
            }
        }
        // Two wishes can share one match: with only "es" on offer, "es-MX" and "es-AR" add it
        // once.
        if (!match.isEmpty() && !ordered.contains(match))
            ordered.append(match);
    }
    if (ordered.isEmpty() && !localizations.isEmpty())
        ordered.append(localizations.first());
    return ordered;
}

QString AppInfo::languageCode(const QString& identifier)
{
    const QLocale locale(identifier);
    // QLocale falls back to C for an identifier it can't parse.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return identifier;
    return QLocale::languageToCode(locale.language());
}

std::optional<QString> AppInfo::displayNameOrName() const
{
    if (localizedNames && localizedNames->displayName)
        return localizedNames->displayName;
    // An untranslated display name still wins over a translated plain name.
    if (names.displayName)
        return names.displayName;
    if (localizedNames && localizedNames->name)
        return localizedNames->name;
    return names.name;
}

const AppInfo& AppInfo::main() { return mainInfo(); }

void AppInfo::setMain(AppInfo info) { mainInfo() = std::move(info); }
