// How the catalog import grows with the file and the consignor pool: four
// times the rows against four times the consignors (the pool growing further
// as rows create consignors), compared with a plain pass over the same rows
// that trims every cell and reads every amount, which grows linearly.

#include "QuillmarshKit/files/CatalogImport.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Text.h"
#include "testsupport/Samples.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int repetitions = 7;

// What one import run is fed. The cells of each row stand in the order of `fields`.
struct Input
{
    QList<QStringList> rows;
    QList<Consignor> consignors;
    QStringList existingNumbers;
};

// The column order that generate() fills and plainPass() relies on when it reads columns 2 and 3
// as amounts; change all three together.
const QList<std::optional<LotField>> fields = {LotField::lotNumber,  LotField::title,        LotField::lowEstimate,
                                              LotField::highEstimate, LotField::consignorCode, LotField::consignorName};

// Flips the case of about half the letters; digits and hyphens have no case and stay.
QString randomCase(QString text, std::mt19937& random)
{
    for (QChar& c : text)
        if (random() % 2)
            c = c.isUpper() ? c.toLower() : c.toUpper();
    return text;
}

// Needs at least one consignor, since `known` draws from 0 to consignorCount - 1.
Input generate(int rowCount, int consignorCount, unsigned seed)
{
    std::mt19937 random(seed);
    Input in;
    for (int i = 0; i < consignorCount; ++i) {
        Consignor c;
        c.code = QStringLiteral("C-%1").arg(101 + i);
        // Stored with ß, while the rows below spell STRASSMANN: the two are equal only under full
        // case folding, where ß becomes ss.
        c.name = QStringLiteral("Stra\u00DFmann Person %1").arg(i);
        in.consignors.append(c);
    }
    // The first tenth of the numbers is already taken: with 5,000 rows, 1 to 500, which rows among
    // the first 500 that carry a number will repeat.
    for (int i = 1; i <= rowCount / 10; ++i)
        in.existingNumbers.append(QString::number(i));

    std::uniform_int_distribution<int> known(0, consignorCount - 1);
    // For 5,000 rows this allows 251 values, while about 500 rows draw a new name and about 500 an
    // X code, so many of them recur.
    std::uniform_int_distribution<int> unknown(0, rowCount / 20);
    std::uniform_int_distribution<int> cents(100, 1'000'000);
    const QString amountForms[] = {QStringLiteral("$%1.%2"), QStringLiteral("%1,%2 \u20AC"), QStringLiteral("USD %1.%2"),
                                   QStringLiteral("(%1.%2)"), QStringLiteral("%1 pcs %2")};
    for (int r = 0; r < rowCount; ++r) {
        const int n = cents(random);
        // The cents are padded to two digits: n = 1205 gives "$12.05" in the first form and "12,05
        // €" in the second.
        const QString low = amountForms[random() % 5].arg(n / 100).arg(n % 100, 2, 10, QChar(u'0'));
        QString code, name;
        // Of ten rows about four name a known consignor by code, two by name, one has a new name,
        // one an X code and two leave both cells empty.
        switch (random() % 10) {
        case 0: case 1: case 2: case 3: code = randomCase(in.consignors[known(random)].code, random); break;
        case 4: case 5: name = randomCase(QStringLiteral("STRASSMANN person %1").arg(known(random)), random); break;
        case 6: name = QStringLiteral("New Person %1").arg(unknown(random)); break; // created, then found again
        case 7: code = QStringLiteral("X%1").arg(unknown(random)); break;
        default: break; // the default consignor
        }
        // About half the rows carry no lot number.
        const QString number = random() % 2 ? QString() : QString::number(r + 1);
        in.rows.append({number, QStringLiteral(" Lot title %1 \n").arg(r), low, QStringLiteral("1,200"), code, name});
    }
    return in;
}

CatalogImport::Result runImport(const Input& in)
{
    // The input is const, so each run starts from the same consignors and numbers, and consignors
    // created by one run are not there for the next.
    return CatalogImport::run(in.rows, fields, false, QUuid::createUuid(), in.existingNumbers, in.consignors,
                              std::nullopt, ContractTerms::standard(), QStringLiteral("C-5000"), Instant{});
}

// The per-cell work of an import without look-ups or numbering.
qsizetype plainPass(const Input& in)
{
    qsizetype work = 0;
    for (const QStringList& row : in.rows) {
        for (const QString& cell : row)
            work += Text::trimWhiteSpace(cell).size();
        // The low and high estimates, as placed by `fields`.
        for (int column : {2, 3})
            if (Money::parse(row[column]))
                ++work;
    }
    return work;
}

double secondsOf(auto&& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct Timing { double import = 0; double plain = 0; qsizetype lots = 0; qsizetype newConsignors = 0; };

// Returns the time and leaves the counts in `timing`. The result is destroyed inside the timed
// lambda, so freeing it is part of the figure.
double importSeconds(const Input& in, Timing& timing)
{
    return secondsOf([&] {
        const auto result = runImport(in);
        timing.lots = result.lots.size();
        timing.newConsignors = result.newConsignors.size();
    });
}

// Both sizes are timed in each round and the round's growth ratio kept, so a
// change of the machine's load between the two sizes does not move the figure.
double growthInTurns(const Input& small, const Input& large, Timing& smallTiming, Timing& largeTiming)
{
    volatile qsizetype sink = plainPass(small) + plainPass(large); // warm-up
    sink = runImport(small).lots.size() + runImport(large).lots.size();
    std::vector<double> ratios, smallImports, largeImports, smallPlains, largePlains;
    for (int rep = 0; rep < repetitions; ++rep) {
        smallImports.push_back(importSeconds(small, smallTiming));
        smallPlains.push_back(secondsOf([&] { sink = plainPass(small); }));
        largeImports.push_back(importSeconds(large, largeTiming));
        largePlains.push_back(secondsOf([&] { sink = plainPass(large); }));
        // An import going from 10 to 44 ms while the plain pass goes from 2 to 8 ms gives 4.4 / 4
        // = 1.1; 1 means linear growth.
        ratios.push_back((largeImports.back() / smallImports.back()) / (largePlains.back() / smallPlains.back()));
    }
    (void)sink;
    // These medians are for printing only. The returned figure is the median of the rounds'
    // ratios, so it can differ from a ratio worked out from the printed times.
    smallTiming.import = median(smallImports);
    smallTiming.plain = median(smallPlains);
    largeTiming.import = median(largeImports);
    largeTiming.plain = median(largePlains);
    return median(std::move(ratios));
}

} // namespace

int main()
{
    Timing small, large;
    // Rows and consignors both grow fourfold, so searching the whole pool for each row would push
    // the ratio towards 16 / 4 = 4. The call also fills `small` and `large`, in seconds, hence the
    // factor 1e3 below.
    const double ratio = growthInTurns(generate(5'000, 500, 11), generate(20'000, 2'000, 12), small, large);
    std::printf("catalog import, 5,000 rows / 500 consignors: %.1f ms (%lld new consignors); plain pass %.1f ms\n",
                small.import * 1e3, static_cast<long long>(small.newConsignors), small.plain * 1e3);
    std::printf("catalog import, 20,000 rows / 2,000 consignors: %.1f ms (%lld new consignors); plain pass %.1f ms\n",
                large.import * 1e3, static_cast<long long>(large.newConsignors), large.plain * 1e3);
    std::printf("catalog import growth vs linear growth: %.2f (target \u2264 1.5)\n", ratio);
    // The target is only printed; a ratio above it does not change the exit code.
    return 0;
}
