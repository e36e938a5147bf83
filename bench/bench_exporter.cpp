// Catalog export of a large sale must grow like one pass over its lots:
// the duplicate and photo-name checks may not compare lots pairwise.
#include "QuillmarshKit/files/CatalogExporter.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Input of one export. A lot refers to its consignor by id, which is the key of the hash.
struct SaleLots
{
    QList<Lot> lots;
    QHash<QUuid, Consignor> consignors;
};

// The seed fixes texts, numbers and prices, while the photo ids are new in each run. Every value
// comes from one generator, so adding or moving a draw changes all that follow it.
SaleLots makeSale(int lotCount, unsigned seed)
{
    std::mt19937 random(seed);
    SaleLots sale;
    QList<QUuid> ids;
    // One consignor for 25 lots, but at least 20: 1,000 lots get 40 and 5,000 get 200, so the lots
    // per consignor stay alike in both sales.
    for (int i = 0; i < std::max(20, lotCount / 25); ++i) {
        Consignor consignor;
        consignor.code = QStringLiteral("C-%1").arg(101 + i);
        consignor.name = QStringLiteral("Consignor %1").arg(i);
        ids.append(consignor.id);
        sale.consignors.insert(consignor.id, consignor);
    }
    const QStringList words = {u"Pair"_s, u"of"_s, u"Victorian"_s, u"silver"_s, u"candlesticks,"_s,
                               u"\"signed\""_s, u"oak"_s, u"table"_s, u"with"_s, u"drawer"_s, u"circa"_s, u"1890"_s};
    // Joins random words, about one gap in nine being a line break, so the texts hold commas,
    // quotes and several lines.
    auto text = [&](int count) {
        QString result;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                result += (random() % 9 == 0) ? u'\n' : u' ';
            result += words[int(random() % words.size())];
        }
        return result;
    };
    for (int i = 0; i < lotCount; ++i) {
        Lot lot;
        
        QString number = QString::number(i + 1);
        // About three numbers in ten leave the plain form: 12 may become 12A, 12B or 12C, "Lot 12"
        // or 012.
        switch (random() % 10) {
        case 0: number += QChar(u'A' + int(random() % 3)); break;
        case 1: number = u"Lot "_s + number; break;
        case 2: number = u"0"_s + number; break; // now and then a repeat of another lot
        default: break;
        }
        lot.lotNumber = number;
        lot.title = text(4 + int(random() % 12));
        lot.description = text(20 + int(random() % 80));
        lot.condition = text(3);
        lot.lowEstimate = Decimal(int(50 + random() % 5000));
        // Adds 0 to 2,999 to the low estimate, so the high one is never below it.
        lot.highEstimate = *lot.lowEstimate + Decimal(int(random() % 3000));
        if (random() % 3 == 0)
            lot.startPrice = Decimal(int(random() % 2000));
        if (random() % 4 == 0)
            lot.reserve = Decimal(int(random() % 4000));
        lot.height = Decimal(int(random() % 100));
        // The draw happens once, as the loop starts, and gives 0 to 5 photos.
        for (int p = int(random() % 6); p > 0; --p)
            lot.photos.append(QUuid::createUuid());
        // About one lot in ten is given no consignor, which is why plainPass() tests the id before
        // its look-up.
        if (random() % 10 != 0)
            lot.consignorID = ids[int(random() % ids.size())];
        sale.lots.append(lot);
    }
    return sale;
}

// The median of the samples, each the time of `repeats` runs, after one warm-up.
double medianMilliseconds(int samples, int repeats, auto&& work)
{
    work();
    std::vector<double> times;
    for (int s = 0; s < samples; ++s) {
        const auto begin = std::chrono::steady_clock::now();
        // Work too short for one clock reading is repeated inside a sample, and the time divided
        // again.
        for (int r = 0; r < repeats; ++r)
            work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count()
                        / repeats);
    }
    std::sort(times.begin(), times.end());
    // The middle element, a true median only for an odd number of samples such as the 9 used here.
    return times[times.size() / 2];
}

// One plain pass: every lot visited once, its consignor looked up, its texts touched.
qsizetype plainPass(const SaleLots& sale)
{
    qsizetype total = 0;
    for (const Lot& lot : sale.lots) {
        // Reads only sizes, so the cost per lot does not depend on how long its texts are.
        total += lot.lotNumber.size() + lot.title.size() + lot.description.size() + lot.photos.size();
        if (lot.consignorID)
            total += sale.consignors.value(*lot.consignorID).code.size();
    }
    return total;
}

} // namespace

int main()
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const ExportTemplate exportTemplate = ExportTemplate::liveAuctioneers();
    const SaleLots small = makeSale(1'000, 11);
    const SaleLots large = makeSale(5'000, 12);

    // Volatile writes keep the compiler from dropping work whose result is otherwise unused.
    volatile qsizetype sink = 0;
    auto exportOf = [&](const SaleLots& sale) {
        return medianMilliseconds(9, 1, [&] {
            sink = sink + CatalogExporter::build(sale.lots, sale.consignors, exportTemplate, locale).text.size();
        });
    };
    auto passOf = [&](const SaleLots& sale) {
        return medianMilliseconds(9, 200, [&] { sink = sink + plainPass(sale); });
    };
    const double export1k = exportOf(small);
    const double export5k = exportOf(large);
    const double pass1k = passOf(small);
    const double pass5k = passOf(large);

    // Dividing by the plain pass's growth cancels the larger input: an export going from 10 to 60
    // ms (6×) against a pass going from 0.02 to 0.10 ms (5×) gives 1.2. Pairwise comparing would
    // tend towards 25 / 5 = 5.
    const double ratio = (export5k / export1k) / (pass5k / pass1k);
    std::printf("catalog export: 1,000 lots %.2f ms, 5,000 lots %.2f ms; plain pass %.4f ms and %.4f ms\n",
                export1k, export5k, pass1k, pass5k);
    std::printf("export growth vs linear growth: R = %.2f (target <= 1.5)\n", ratio);
    // The exit code tells a calling script of a miss; exactly 1.5 still passes.
    if (ratio > 1.5) {
        std::printf("MISSED: the export grows faster than its lots\n");
        return 1;
    }
    return 0;
}
