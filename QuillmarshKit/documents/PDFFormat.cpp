/*
 * Builds the standard money and date functions from a currency code and a locale. Both capture
 * what they need by value, so the format can outlive the call.
 */
#include "QuillmarshKit/documents/PDFFormat.h"

#include "QuillmarshKit/ledger/Icu.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QDateTime>

#include <unicode/datefmt.h>

#include <memory>

PDFFormat PDFFormat::standard(const QString& currencyCode, const QLocale& locale)
{
    PDFFormat format;
    format.money = [currencyCode, locale](const Decimal& amount) { return Money::format(amount, currencyCode, locale); };

    // The formatter takes the locale's default calendar and the process's
    // time zone when it is made.
    std::shared_ptr<const icu::DateFormat> dates(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, Icu::locale(locale)));
    // Copies of the format share one formatter; when ICU could make none, Qt's short local date
    // stands in.
    format.date = [dates, locale](Instant moment) {
        if (!dates)
            return locale.toString(moment.toDateTime().toLocalTime().date(), QLocale::ShortFormat);
        // ICU counts milliseconds from 1970, so the reference offset is added in seconds before
        // scaling.
        const UDate millis = (moment.seconds + double(Instant::referenceUnixSeconds)) * 1000.0;
        icu::UnicodeString text;
        dates->format(millis, text);
        return Icu::toQString(text);
    };
    format.locale = locale;
    return format;
}
