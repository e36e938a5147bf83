/*
 * A list row whose link is built once, in the constructor, from the caller's source tag; its title
 * is looked up for the given language and names the maker's site.
 */
#include "CrosswindleKit/SeeAllMacAppsRow.h"

#include "CrosswindleKit/CrosswindleLanguage.h"
#include "CrosswindleKit/CrosswindleSymbols.h"
#include "CrosswindleKit/CrosswindleValidator.h"

SeeAllMacAppsRow::SeeAllMacAppsRow(const QString& utmSource, const QString& language, QWidget* parent)
    : CrosswindleRow(
          Content{.symbol = QStringLiteral("square.grid.2x2.fill"),
                  .tint = CrosswindleSymbols::tint(QStringLiteral("gray")),
                  .title = CrosswindleLanguage::text(QT_TRANSLATE_NOOP("CrosswindleKit", "See all Mac apps on %1"), language)
                               .arg(CrosswindleValidator::makerSiteHost)},
          parent)
    , m_address(addressFor(utmSource))
{
}

QUrl SeeAllMacAppsRow::addressFor(const QString& utmSource)
{
    // A slug holds only a-z, 0-9 and '-', so it needs no escaping and cannot add a parameter:
    // "news" is used as it is, "a&b=c" becomes "mac-app".
    const QString source = CrosswindleValidator::isSlug(utmSource) ? utmSource : QStringLiteral("mac-app");
    return QUrl(QStringLiteral("https://%1/mac?utm_source=%2&utm_medium=mac-app&utm_campaign=crosswindle&utm_content=all")
                    .arg(CrosswindleValidator::makerSiteHost, source),
                QUrl::StrictMode);
}
