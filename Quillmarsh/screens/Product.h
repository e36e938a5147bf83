#pragma once

#include "AppNames.h"

#include <QString>
#include <QUrl>

// Fixed facts about the product that several screens quote.
namespace Product {

inline QString name() { return AppNames::displayName(); }
inline QString supportEmail() { return QStringLiteral("support@quillmarsh.app"); }
// A new mail to support with its subject filled in.
inline QUrl supportMail()
{
    const QByteArray subject = QUrl::toPercentEncoding(name() + QStringLiteral(" support"));
    return QUrl(QStringLiteral("mailto:%1?subject=%2").arg(supportEmail(), QString::fromLatin1(subject)));
}
// The maker's web site and the product's page on it.
inline QString siteName() { return QStringLiteral("quillmarsh.app"); }
inline QUrl productPage() { return QUrl(QStringLiteral("https://quillmarsh.app/")); }

} // namespace Product
