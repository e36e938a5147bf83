#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <exception>
#include <optional>

// Delimited text beyond what the reader takes on. It carries no message:
// callers word their own.
class CSVLimitError : public std::exception
{
public:
    enum class Case { tooManyColumns, tooManyCells, tooLarge, tooManyRows };

    CSVLimitError(Case kind, qsizetype limit) : m_case(kind), m_limit(limit) {}

    Case kind() const { return m_case; }
    // The number of columns, cells, characters or rows allowed.
    qsizetype limit() const { return m_limit; }
    const char* what() const noexcept override;

    friend bool operator==(const CSVLimitError& a, const CSVLimitError& b)
    {
        return a.m_case == b.m_case && a.m_limit == b.m_limit;
    }

private:
    Case m_case;
    qsizetype m_limit;
};

// Delimited text: comma, semicolon or tab separated files as spreadsheets
// and bidding platforms exchange them. Reading is lenient; writing makes
// single lines, which the callers join with CR LF.
namespace CSV {

// UTF-8, else Windows code page 1252, else ISO 8859-1. A UTF-8 byte-order
// mark is kept as U+FEFF for parse to remove.
std::optional<QString> decode(QByteArrayView bytes);

// TAB, ';' or ',', from the first non-empty line.
QChar detectDelimiter(QStringView text);

// Far beyond any catalog, contact list or results file, and small enough
// that reading one never exhausts memory.
struct Limits
{
    qsizetype columns = 1'000;          // cells in one row
    qsizetype cells = 10'000'000;       // cells in all rows
    qsizetype characters = 100'000'000; // UTF-16 units; a file of more bytes is refused unread
    // Rows kept, a header row included. The cells bound it already; an
    // import sets its own, smaller one so that it builds nothing it cannot take.
    qsizetype rows = 10'000'000;
};

// Rows of cells, each as wide as it was written: a cell a row lacks is
// empty. The delimiter is one character; without one it is detected. Text
// beyond the limits throws CSVLimitError; otherwise it never fails.
QList<QStringList> parse(QStringView text, const std::optional<QString>& delimiter = std::nullopt,
                         const Limits& limits = Limits());

// One cell as written in a comma-separated line: guarded against formulas, quoted when needed.
QString escape(QStringView cell);
// Without a line end.
QString commaLine(const QStringList& cells);
// Line breaks and TABs become spaces; guarded, never quoted. Without a line end.
QString tabLine(const QStringList& cells);

} // namespace CSV
