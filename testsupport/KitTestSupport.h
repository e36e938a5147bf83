#pragma once

#include "QuillmarshKit/ledger/Decimal.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

// Small makers shared by the domain package's tests.
namespace KitTest {

// The text must be a number.
inline Decimal d(std::string_view text) { return *Decimal::fromText(text); }

// The lot numbers of lots, statement lines or anything else with one, in order.
template <typename Records>
QStringList lotNumbers(const Records& records)
{
    QStringList numbers;
    for (const auto& record : records)
        numbers.append(record.lotNumber);
    return numbers;
}

// A list for failure messages, each entry in brackets: "[a] [] [b]".
inline std::string shown(const QStringList& list)
{
    return ("[" + list.join(QStringLiteral("] [")) + "]").toStdString();
}

// Rows of cells written as UTF-16 literals.
inline QList<QStringList> table(std::initializer_list<std::initializer_list<const char16_t*>> cells)
{
    QList<QStringList> rows;
    for (auto row : cells) {
        QStringList r;
        for (const char16_t* cell : row)
            r.append(QStringView(cell).toString());
        rows.append(r);
    }
    return rows;
}

// A fixture from the test folder's testdata/, which QUILL_TESTDATA names;
// empty when it cannot be read.
inline QByteArray testData(const char* name)
{
    const char* folder = std::getenv("QUILL_TESTDATA");
    QFile file(QString::fromUtf8(folder ? folder : "testdata") + u'/' + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace KitTest
