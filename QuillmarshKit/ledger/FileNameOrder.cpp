#include "QuillmarshKit/ledger/FileNameOrder.h"

#include "QuillmarshKit/ledger/Icu.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>

namespace FileNameOrder {

namespace {

// Making a collator is costly; the locale rarely changes between calls.
icu::Collator* collatorFor(const QLocale& locale)
{
    struct Cached {
        QString name;
        std::unique_ptr<icu::Collator> collator;
    };
    thread_local Cached cache;
    const QString name = locale.name();
    if (!cache.collator || cache.name != name) {
        UErrorCode status = U_ZERO_ERROR;
        // The POSIX collation orders every capital before every small letter;
        // the root collation is the neutral order the C locale stands for.
        const icu::Locale icuLocale = locale.language() == QLocale::C ? icu::Locale::getRoot()
                                                                      : icu::Locale(name.toLatin1().constData());
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icuLocale, status));
        if (U_FAILURE(status) || !collator)
            return nullptr;
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        collator->setAttribute(UCOL_STRENGTH, UCOL_TERTIARY, status);
        cache.collator = std::move(collator);
        cache.name = name;
    }
    return cache.collator.get();
}

const char16_t* units(QStringView text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

// Without a collator both fall back to UTF-16 order: big-endian code units
// keep that order in their bytes.
QByteArray unitOrderKey(QStringView text)
{
    QByteArray key;
    key.reserve(2 * text.size());
    for (QChar c : text) {
        key.append(char(c.unicode() >> 8));
        key.append(char(c.unicode() & 0xFF));
    }
    return key;
}

} // namespace

int compare(QStringView a, QStringView b, const QLocale& locale)
{
    icu::Collator* collator = collatorFor(locale);
    if (!collator)
        return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        collator->compare(units(a), int32_t(a.size()), units(b), int32_t(b.size()), status);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

QByteArray sortKey(QStringView text, const QLocale& locale)
{
    icu::Collator* collator = collatorFor(locale);
    if (!collator)
        return unitOrderKey(text);
    const icu::UnicodeString source = Icu::alias(text);
    QByteArray key(64, Qt::Uninitialized);
    int32_t length = collator->getSortKey(source, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (length > key.size()) {
        key.resize(length);
        length = collator->getSortKey(source, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    key.resize(length > 0 ? length - 1 : 0); // drop the terminating zero
    return key;
}

} // namespace FileNameOrder
