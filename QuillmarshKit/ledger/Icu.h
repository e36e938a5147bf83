#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <unicode/locid.h>
#include <unicode/unistr.h>

// Qt's texts and locales as ICU takes them, and back.
namespace Icu {

// A read-only alias of the text's units: no copy, so the text must outlive it.
inline icu::UnicodeString alias(QStringView text)
{
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

inline QString toQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// A C or C.UTF-8 session (a terminal, a minimal install) formats the US
// English way, as Qt's C locale does; ICU's root would write "$ 0.00".
inline icu::Locale locale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US");
    return icu::Locale(locale.name().toLatin1().constData());
}

} // namespace Icu
