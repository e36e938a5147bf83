#pragma once

#include <QString>
#include <QUrl>

// Fixed facts about the product that several screens quote.
namespace Product {

inline QString name() { return QStringLiteral("Quillmarsh"); }
inline QString supportEmail() { return QStringLiteral("support@quillmarsh.app"); }
// A new mail to support with its subject filled in.
inline QUrl supportMail()
{
    return QUrl(QStringLiteral("mailto:%1?subject=Quillmarsh%20support").arg(supportEmail()));
}
// The maker's web site and the product's page on it.
inline QString siteName() { return QStringLiteral("quillmarsh.app"); }
inline QUrl productPage() { return QUrl(QStringLiteral("https://quillmarsh.app/")); }

} // namespace Product
