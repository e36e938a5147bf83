#pragma once

#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QLocale>
#include <QString>

#include <functional>

// How the documents write amounts and dates, and the locale they order lot
// numbers in.
struct PDFFormat
{
    std::function<QString(const Decimal&)> money;
    std::function<QString(Instant)> date;
    QLocale locale = QLocale::c();

    // Currency amounts in the ISO 4217 code, and abbreviated dates without a
    // time ("Mar 14, 2026" in US English), both in the locale's conventions,
    // with the user's calendar and time zone.
    static PDFFormat standard(const QString& currencyCode, const QLocale& locale);
};
