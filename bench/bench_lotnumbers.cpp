// Sorting a large sale into lot-number order: the decorated sort against the
// pairwise comparison it must agree with.
#include "QuillmarshKit/ledger/LotNumbers.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Builds 50,000 lot numbers in mixed shapes, sorts one copy with LotNumbers::sortLots and another
// by asking LotNumbers::precedes about pairs, and prints both times. The exit code is 1 if the two
// orders differ. Each row carries its starting index, so the comparison also notices rows of equal
// text that ended up in a different order.
struct Row
{
    QString lotNumber;
    int index = 0;
    bool operator==(const Row&) const = default;
};

double millisecondsOf(auto&& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main()
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> number(1, 20000);
    std::uniform_int_distribution<int> shape(0, 9);
    std::vector<Row> rows;
    for (int i = 0; i < 50000; ++i) {
        QString text = QString::number(number(random));
        // Four shapes in ten alter the plain number: 57 can become Lot 57, 57F, 057 or X-57, while
        // 4 to 9 leave it as it is.
        switch (shape(random)) {
        case 0: text = QStringLiteral("Lot ") + text; break;
        case 1: text += QChar(u'A' + number(random) % 26); break;
        case 2: text = QStringLiteral("0") + text; break;
        case 3: text = QStringLiteral("X-") + text; break;
        default: break;
        }
        rows.push_back({text, i});
    }

    std::vector<Row> decorated = rows;
    std::vector<Row> pairwise = rows;
    const double decoratedMs = millisecondsOf([&] { LotNumbers::sortLots(decorated, locale); });
    const double pairwiseMs = millisecondsOf([&] {
        // A stable sort leaves rows in their starting order when neither precedes the other, so
        // sortLots has to keep such ties in that order to match.
        std::stable_sort(pairwise.begin(), pairwise.end(), [&](const Row& a, const Row& b) {
            return LotNumbers::precedes(a.lotNumber, b.lotNumber, locale);
        });
    });
    std::printf("sortLots, %zu lots: %.1f ms (pairwise comparison: %.1f ms)\n", rows.size(), decoratedMs, pairwiseMs);
    if (decorated != pairwise) {
        std::printf("FAIL: the decorated sort differs from the pairwise sort\n");
        return 1;
    }
    return 0;
}
