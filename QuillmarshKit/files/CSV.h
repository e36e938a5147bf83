#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Delimited text: comma, semicolon or tab separated files as spreadsheets
// and bidding platforms exchange them. Reading is lenient; writing makes
// single lines, which the callers join with CR LF.
namespace CSV {

// UTF-8, else Windows code page 1252, else ISO 8859-1. A UTF-8 byte-order
// mark is kept as U+FEFF for parse to remove.
std::optional<QString> decode(QByteArrayView bytes);

// TAB, ';' or ',', from the first non-empty line.
QChar detectDelimiter(QStringView text);

// Rows of cells, every row padded to the width of the widest. The delimiter
// is one character; without one it is detected. Never fails.
QList<QStringList> parse(QStringView text, const std::optional<QString>& delimiter = std::nullopt);

// One cell as written in a comma-separated line: guarded against formulas, quoted when needed.
QString escape(QStringView cell);
// Without a line end.
QString commaLine(const QStringList& cells);
// Line breaks and TABs become spaces; guarded, never quoted. Without a line end.
QString tabLine(const QStringList& cells);

} // namespace CSV
