/*
 * Builds the rows in lot order while drawing from the caller's generator, then shuffles them, so
 * the same lots and generator state give the same rows with the same library.
 */
#include "testsupport/ResultsRows.h"

#include <algorithm>

QList<QStringList> platformResultsRows(const QList<Lot>& lots, std::mt19937& random)
{
    const qsizetype n = lots.size();
    std::uniform_int_distribution<int> shape(0, 19);
    std::uniform_int_distribution<int> price(1, 5000);
    QList<QStringList> rows{{"Lot #", "Title", "Hammer Price", "Status"}};
    for (qsizetype i = 0; i < n; ++i) {
        QString number = lots[i].lotNumber;
        // The price is drawn before the shape for each lot, used or not; changing that order
        // changes what a given seed produces.
        QString hammer = QString::number(price(random)) + QStringLiteral(".50");
        QString status = QStringLiteral("Sold");
        switch (shape(random)) {
        case 0: number = QStringLiteral("Lot ") + number; break;
        // A lot numbered 12A becomes 0012a.
        case 1: number = QStringLiteral("00") + number.toLower(); break;
        case 2: number = QString::number(n + i + 1); break; // names no lot
        case 3: hammer = QStringLiteral("n/a"); break;
        case 4: hammer.clear(); status = QStringLiteral("No Sale"); break;
        case 5: status = QStringLiteral("W/D"); break;
        default: break;
        }
        rows.append({number, QStringLiteral("Item %1").arg(i), hammer, status});
    }
    // Starting one past the beginning keeps the header first; with no lots the range is empty.
    std::shuffle(rows.begin() + 1, rows.end(), random);
    return rows;
}
