#pragma once

#include <QString>
#include <QStringList>

// The one language ("en" or "es") of every text the package shows, and the
// lookup of those texts.
namespace CrosswindleLanguage {

// What the choice looks at.
struct Sources
{
    QStringList hostLocalizations;     // the host's own translations ("Base" aside)
    QStringList preferredLocalizations; // of those, in the user's order
    QStringList preferredLanguages;    // the user's languages, in order
    bool hostIsAppBundle = false;
};

QString choose(const Sources& sources);

// What the host application says of its own translations. The host tells
// the package once, before any of the package's texts is shown.
struct Host
{
    QStringList localizations;
    QStringList preferredLocalizations; // of those, in the user's order
    bool isAppBundle = false;
};
void setHost(Host host);

// Chosen on first use from the host and the user's languages, then fixed
// for the process.
QString current();

// The package's text for its English wording in `language`; the English
// wording when there is no translation.
QString text(const char* english, const QString& language = current());

} // namespace CrosswindleLanguage
