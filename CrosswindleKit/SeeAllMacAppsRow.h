#pragma once

#include "CrosswindleKit/CrosswindleRow.h"

#include <QUrl>

// The last row of a direct build's list: the maker's page of all its Mac apps.
class SeeAllMacAppsRow : public CrosswindleRow
{
    Q_OBJECT

public:
    SeeAllMacAppsRow(const QString& utmSource, const QString& language, QWidget* parent = nullptr);

    const QUrl& address() const { return m_address; }

    // https://<maker's site>/mac with the campaign parameters; the source
    // is "mac-app" when `utmSource` is no slug.
    static QUrl addressFor(const QString& utmSource);

private:
    QUrl m_address;
};
