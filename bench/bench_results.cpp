// Planning a results import as the sale and the file grow together: the
// plan's growth against the growth of one plain pass over the same rows.
#include "QuillmarshKit/files/ResultsImport.h"
#include "testsupport/ResultsRows.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Sample
{
    QList<Lot> lots;
    QList<QStringList> rows;
};

// n lots in lot-number order and n rows: most name a lot in one of the
// spellings platforms use, some are bad, some name no lot, so a few lots
// stay missing.
Sample make(int n, std::mt19937& random)
{
    const QUuid sale = QUuid::createUuid();
    Sample sample;
    for (int i = 1; i <= n; ++i) {
        Lot lot;
        lot.saleID = sale;
        lot.lotNumber = i % 10 == 0 ? QString::number(i) + u'A' : QString::number(i);
        sample.lots.append(lot);
    }

    sample.rows = platformResultsRows(sample.lots, random);
    return sample;
}

// One pass over every character of every cell.
std::size_t plainPass(const QList<QStringList>& rows)
{
    std::size_t sum = 0;
    for (const QStringList& row : rows)
        for (const QString& cell : row)
            for (QChar c : cell)
                sum += c.unicode();
    return sum;
}

template <typename Work>
double medianMilliseconds(int runs, Work&& work)
{
    for (int i = 0; i < 5; ++i)
        work(); // warm-up
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Timing
{
    double planMs = 0;
    double passMs = 0;
    bool consistent = false;
};

Timing measure(int n, std::mt19937& random, const QLocale& locale)
{
    const Sample sample = make(n, random);
    const ResultsMapping mapping = ResultsMapping::guess(sample.rows.front());
    Timing timing;
    ResultsPlan plan;
    timing.planMs = medianMilliseconds(51, [&] { plan = ResultsImport::plan(sample.rows, mapping, sample.lots, locale); });
    // A single pass is too short to time alone; a fixed batch keeps the ratio.
    volatile std::size_t sink = 0;
    timing.passMs = medianMilliseconds(51, [&] {
        for (int i = 0; i < 100; ++i)
            sink = sink + plainPass(sample.rows);
    });
    timing.consistent = mapping.isUsable() && !plan.matches.isEmpty()
                        && plan.matches.size() + plan.problems.size() == n;
    std::printf("  %d lots, %d rows: plan %.2f ms (%lld matches, %lld problems, %lld missing); plain pass x100 %.2f ms\n",
                n, n, timing.planMs, static_cast<long long>(plan.matches.size()),
                static_cast<long long>(plan.problems.size()), static_cast<long long>(plan.missing.size()),
                timing.passMs);
    return timing;
}

} // namespace

int main()
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    std::mt19937 random(42);
    const Timing small = measure(1000, random, locale);
    const Timing large = measure(5000, random, locale);
    const double r = (large.planMs / small.planMs) / (large.passMs / small.passMs);
    std::printf("results plan growth vs linear growth: R = %.2f (target <= 1.5): %s\n", r,
                r <= 1.5 ? "met" : "NOT met");
    if (!small.consistent || !large.consistent) {
        std::printf("FAIL: a plan did not account for every data row\n");
        return 1;
    }
    return 0;
}
