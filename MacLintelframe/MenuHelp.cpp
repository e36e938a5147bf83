/*
 * Supplies the Help and Close Window titles in a language the package picks for itself.
 * helpLocalization() picks once through chooseLocalization(), and the title functions look up the
 * table of the language passed to them, loaded on demand and cached. The English key doubles as
 * the text whenever a table or an entry is missing.
 */
#include "MacLintelframe/MenuHelp.h"

#include <QDesktopServices>
#include <QHash>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

const char* const context = "MacLintelframe";
const char* const closeWindowKey = QT_TRANSLATE_NOOP("MacLintelframe", "Close Window");
const char* const helpKey = QT_TRANSLATE_NOOP("MacLintelframe", "%1 Help");

// The language code of an identifier; the identifier itself when it names no language.
QString reduced(const QString& identifier)
{
    // Drops region and script, so "es-MX" becomes "es" and can match languages().
    const QLocale locale(identifier);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return identifier;
    return QLocale::languageToCode(locale.language());
}

// The package's translations narrowed to one language: none (so the
// untranslated text) when that language has no table.
const QTranslator* lintelframeTranslator(const QString& language)
{
    static QHash<QString, std::shared_ptr<QTranslator>> loaded;
    auto found = loaded.find(language);
    if (found == loaded.end()) {
        auto translator = std::make_shared<QTranslator>();
        // A failed load is cached as null, so a language without a table is tried once and not for
        // every title.
        if (!translator->load(QStringLiteral(":/MacLintelframe/i18n/MacLintelframe_%1.qm").arg(language)))
            translator.reset();
        found = loaded.insert(language, translator);
    }
    return found->get();
}

QString translated(const char* key, const QString& language)
{
    QString text;
    if (const QTranslator* translator = lintelframeTranslator(language))
        text = translator->translate(context, key);
    return text.isEmpty() ? QString::fromUtf8(key) : text;
}

} // namespace

MenuHelp::MenuHelp(QString appName, std::optional<QKeySequence> shortcut, std::function<void()> action)
    : appName(std::move(appName))
    , shortcut(std::move(shortcut))
    , action(std::move(action))
{
}

MenuHelp::MenuHelp(QString appName, const QUrl& address)
    : MenuHelp(std::move(appName), std::nullopt, [address] { QDesktopServices::openUrl(address); })
{
}

const QStringList& MenuHelp::languages()
{
    static const QStringList codes = {QStringLiteral("en"), QStringLiteral("es")};
    return codes;
}

QString MenuHelp::chooseLocalization(const LanguageSources& sources)
{
    const QString fallback = languages().first();
    const bool localized = std::any_of(sources.applicationLocalizations.begin(), sources.applicationLocalizations.end(),
                                       [](const QString& l) { return l != QLatin1String("Base"); });
    // An application with translations of its own, or a bundle, decides by its first preferred
    // localization alone: "fr" followed by "es" gives the fallback "en", because "fr" is not among
    // languages() and the second is not looked at.
    if (localized || sources.applicationBundle) {
        const QString first = sources.preferredLocalizations.isEmpty() ? fallback
                                                                       : reduced(sources.preferredLocalizations.first());
        return languages().contains(first) ? first : fallback;
    }
    // Here the list is searched to its end: "fr-FR" followed by "es-MX" gives "es".
    for (const QString& language : sources.preferredLanguages) {
        const QString code = reduced(language);
        if (languages().contains(code))
            return code;
    }
    return fallback;
}

QString MenuHelp::helpLocalization()
{
    // An application on Linux comes in no bundle: the user's languages decide.
    static const QString chosen = chooseLocalization({.preferredLanguages = QLocale::system().uiLanguages()});
    // A change of the system's languages takes effect at the next start.
    return chosen;
}

QString MenuHelp::helpTitle(const QString& appName, const QString& language)
{
    // The name goes in after translation, so a translation may place %1 anywhere.
    return translated(helpKey, language).arg(appName);
}

QString MenuHelp::closeWindowTitle(const QString& language)
{
    return translated(closeWindowKey, language);
}
