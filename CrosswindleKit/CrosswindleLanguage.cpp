/*
 * Picks English or Spanish once for the process and looks up the package's texts in that language.
 * setHost() stores what the host says, and the first current() passes it with the user's languages
 * to choose() and keeps the result. text() then goes through translatorFor(), which loads each
 * language's table when it is first asked for.
 */
#include "CrosswindleKit/CrosswindleLanguage.h"

#include <QHash>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace CrosswindleLanguage {

namespace {

const QString english = QStringLiteral("en");

bool isOffered(const QString& code) { return code == english || code == QLatin1String("es"); }

// The language part of an identifier ("es" for "es-MX"); the identifier
// itself when it names no language.
QString languageCode(const QString& identifier)
{
    const QLocale locale(identifier);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return identifier;
    return QLocale::languageToCode(locale.language());
}

// A failed load is stored as a null pointer, so it is not tried again for each text. The returned
// table belongs to the static hash.
const QTranslator* translatorFor(const QString& language)
{
    static QHash<QString, std::shared_ptr<QTranslator>> tables;
    auto found = tables.find(language);
    if (found == tables.end()) {
        auto table = std::make_shared<QTranslator>();
        if (!table->load(QStringLiteral(":/CrosswindleKit/i18n/CrosswindleKit_%1.qm").arg(language)))
            table.reset();
        found = tables.insert(language, table);
    }
    return found->get();
}

} // namespace

QString choose(const Sources& sources)
{
    const bool localized = std::any_of(sources.hostLocalizations.begin(), sources.hostLocalizations.end(),
                                       [](const QString& code) { return code != QLatin1String("Base"); });
    if (localized || sources.hostIsAppBundle) {
        // Only the host's first language counts: "es-MX" gives "es", but "fr" gives English even
        // when "es" comes next, so the list does not differ from the host around it.
        const QString first = sources.preferredLocalizations.isEmpty() ? english
                                                                       : languageCode(sources.preferredLocalizations.first());
        return isOffered(first) ? first : english;
    }
    // Here the search goes on past languages not offered: "fr-FR", "es-MX" gives "es".
    for (const QString& language : sources.preferredLanguages)
        if (const QString code = languageCode(language); isOffered(code))
            return code;
    return english;
}

namespace {

// Until setHost() is called this is an empty Host, which leads choose() to the user's languages.
Host& host()
{
    static Host told;
    return told;
}

} // namespace

// Has no effect on the language once current() has run.
void setHost(Host told) { host() = std::move(told); }

QString current()
{
    // A host translated into English only keeps the list in English, whatever
    // the desktop's language; only a host that says nothing of its
    // translations leaves the choice to the user's languages.
    static const QString chosen = choose({.hostLocalizations = host().localizations,
                                          .preferredLocalizations = host().preferredLocalizations,
                                          .preferredLanguages = QLocale().uiLanguages(),
                                          .hostIsAppBundle = host().isAppBundle});
    return chosen;
}

QString text(const char* englishText, const QString& language)
{
    QString translated;
    if (const QTranslator* table = translatorFor(language))
        translated = table->translate("CrosswindleKit", englishText);
    // A missing table and a missing entry both leave the text empty. The English wording is read
    // as UTF-8, since it holds characters such as "…".
    return translated.isEmpty() ? QString::fromUtf8(englishText) : translated;
}

} // namespace CrosswindleLanguage
