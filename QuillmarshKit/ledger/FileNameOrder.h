#pragma once

#include <QByteArray>
#include <QLocale>
#include <QStringView>

// The order a file browser shows names in: the locale's collation with runs
// of digits compared by value ("Smith 9" before "Smith 10"). Case and width
// count only as a last resort, so texts that differ only in them still come
// out in a fixed order.
namespace FileNameOrder {

int compare(QStringView a, QStringView b, const QLocale& locale);

// Keys whose byte order is the order above; cheaper for sorting many names.
QByteArray sortKey(QStringView text, const QLocale& locale);

} // namespace FileNameOrder
