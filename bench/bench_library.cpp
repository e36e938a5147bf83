// Library-wide queries and undo steps at the size of a busy house.
#include "QuillmarshKit/ledger/Statements.h"

#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

// Heap in use, counted by replacing the global allocation functions. Each
// block carries its size in front.
namespace {

// Times library-wide queries and undo steps on generated libraries and prints the figures beside
// their targets; a missed target does not change the exit code. The undo part sets one copy, edit
// and compare against a look-up that finds nothing, then spreads the heap kept by 200 steps over
// the records. The query part runs the same measurements on a small and a large library and sets
// their growth against that of a plain pass over the lots. The heap figure comes from the
// allocation operators replaced here, which share one counter.
const QLocale english(QLocale::English, QLocale::UnitedStates);

std::atomic<long long> heapInUse{0};
// Room for the size in front of each block. A whole maximum alignment, rather than just the size
// of the number, keeps the returned pointer as aligned as malloc's own: with 16, a request for 100
// bytes takes 116 and returns the address 16 bytes in.
constexpr std::size_t header = alignof(std::max_align_t);

void* allocate(std::size_t size)
{
    void* block = std::malloc(size + header);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    heapInUse.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    return static_cast<char*>(block) + header;
}

// Steps back over the header to find the size and malloc's own pointer, so p must come from
// allocate. Null has to return first, since deleting null is allowed and no header lies before it.
void release(void* p) noexcept
{
    if (!p)
        return;
    void* block = static_cast<char*>(p) - header;
    heapInUse.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(block)), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

using Clock = std::chrono::steady_clock;

// Median seconds of one call, after warm-up calls.
template <typename Work>
double median(int samples, Work work)
{
    // At least two warm-up calls: 7 samples get 2, 201 get 40. They run the same work, so any
    // state it changes moves on with them.
    for (int i = 0; i < std::max(2, samples / 5); ++i)
        work();
    std::vector<double> times;
    times.reserve(std::size_t(samples));
    for (int i = 0; i < samples; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + samples / 2, times.end());
    return times[std::size_t(samples / 2)];
}

// Keeps results alive so the optimiser cannot drop the work.
template <typename T>
void keep(const T& value)
{
    // The empty assembly takes the address and claims to touch memory, so the compiler must have
    // the value written out by then.
    asm volatile("" : : "r"(&value) : "memory");
}

qsizetype recordCount(const Library& library)
{
    return library.consignors.size() + library.sales.size() + library.lots.size() + library.payments.size();
}

// The edit of one lot, as the title field makes it.
void retitle(Library& library, qsizetype index, int step)
{
    // Odd and even steps take different titles, so with a step that rises by one each edit changes
    // the title left by the last.
    const QString title = step % 2 ? QStringLiteral("Retitled lot") : QStringLiteral("Retitled lot again");
    library.updateLot(library.lots[index].id, Instant{double(step)}, [&](Lot& lot) { lot.title = title; });
}

QUuid largestSale(const Library& library)
{
    QHash<QUuid, int> counts;
    for (const Lot& lot : library.lots)
        if (lot.saleID)
            ++counts[*lot.saleID];
    QUuid largest;
    // Starting below zero lets a sale without lots be chosen when none has more. Ties keep the
    // earlier sale, and a library without sales gives a null id.
    int most = -1;
    for (const Sale& s : library.sales) {
        if (counts.value(s.id) > most) {
            most = counts.value(s.id);
            largest = s.id;
        }
    }
    return largest;
}

struct Measured
{
    double overview = 0;
    double lotLines = 0;
    double overviewPerLotLines = 0; // the median of the two taken in turns
    double lotsInSale = 0;
    double plainPass = 0;
};

Measured measureQueries(const Library& library, int samples)
{
    const QUuid largest = largestSale(library);
    Measured m;
    const auto overview = [&] {
        const Decimal owed = library.owedToConsignors();
        keep(owed);
        for (const Sale& s : library.sales) {
            const SaleSummary summary = library.summary(s.id);
            keep(summary);
        }
        const QList<Statement> statements = library.statementsForSale(largest, english);
        keep(statements);
    };
    m.overview = median(samples, overview);

    // One line per lot under its consignor's terms, the look-ups made beforehand.
    struct Work { const Lot* lot; const ContractTerms* terms; Decimal rate; };
    std::vector<Work> work;
    for (const Lot& lot : library.lots) {
        const Consignor* owner = library.consignor(lot.consignorID);
        const Sale* sale = library.sale(lot.saleID);
        // The pointers reach into library, which must stay unchanged while work is in use. A lot
        // whose consignor is not found takes the default terms, and one whose sale is not found a
        // premium rate of 0.
        work.push_back({&lot, owner ? &owner->terms : &library.defaultTerms, sale ? sale->premiumRate : Decimal(0)});
    }
    const auto lotLines = [&] {
        for (const Work& w : work) {
            const LotLine line = Engine::lotLine(*w.lot, *w.terms, w.rate);
            keep(line);
        }
    };
    m.lotLines = median(samples, lotLines);
    m.overviewPerLotLines = medianRatio(samples * 3, overview, lotLines);

    m.lotsInSale = median(samples * 4, [&] {
        const QList<Lot> lots = library.lotsInSale(largest, english);
        keep(lots);
    });
    m.plainPass = median(samples * 4, [&] {
        Decimal total;
        for (const Lot& lot : library.lots)
            if (lot.hammer)
                total += *lot.hammer;
        keep(total);
    });
    return m;
}

} // namespace

int main()
{
    const Library small = generateLibrary(GeneratorScale::small());
    const Library large = generateLibrary(GeneratorScale::large());

    // One undo step: the library kept whole before and after an edit, then
    // compared; against one full scan of the lots.
    double undoRatio = 0;
    {
        Library current = large;
        const qsizetype index = current.lots.size() / 2;
        int step = 0;
        std::vector<Library> steps;
        // With 201 samples and 40 warm-up calls, the 241 copies fit in the reserved room, so the
        // vector neither grows nor is cleared while the clock runs.
        steps.reserve(1024);
        const double undo = median(201, [&] {
            Library before = current;
            retitle(current, index, ++step);
            const bool same = before == current;
            keep(same);
            steps.push_back(std::move(before)); // freed outside the timed steps
            if (steps.size() == steps.capacity())
                steps.clear();
        });
        steps.clear();
        // A fresh id matches no lot, so the look-up cannot stop early at a hit.
        const QUuid missing = QUuid::createUuid();
        const double scan = median(201, [&] {
            const Lot* found = current.lot(missing);
            keep(found);
        });
        undoRatio = undo / scan;
    }
    std::printf("undo step vs one Library.lot scan: %.2f× (target ≤ 10×)\n", undoRatio);

    // Heap kept by 200 undo steps, each with its before and after copies.
    {
        Library current = large;
        const qsizetype index = current.lots.size() / 3;
        // Taken after current is copied but before history reserves its room, so the vector's own
        // storage counts too.
        const long long start = heapInUse.load();
        std::vector<Library> history;
        history.reserve(400);
        for (int step = 1; step <= 200; ++step) {
            Library before = current;
            retitle(current, index, step);
            const bool same = before == current;
            keep(same);
            history.push_back(std::move(before));
            history.push_back(current);
        }
        // Bytes per step and per record: 64,000,000 bytes over 200 steps of 10,000 records would
        // give 32.
        const double perRecord = double(heapInUse.load() - start) / (200.0 * double(recordCount(large)));
        std::printf("undo bytes per record: %.1f (target ≤ 32)\n", perRecord);
    }

    const Measured atSmall = measureQueries(small, 15);
    const Measured atLarge = measureQueries(large, 7);
    std::printf("overview set vs one Engine.lotLine per lot: %.2f× (target ≤ 3×)\n", atLarge.overviewPerLotLines);
    // The plain pass's own growth stands for linear growth. If it takes 10 times as long on the
    // large library and the overview 12 times, the overview line prints 1.20.
    const double linear = atLarge.plainPass / atSmall.plainPass;
    std::printf("overview growth vs linear growth: %.2f (target ≤ 1.5)\n",
                atLarge.overview / atSmall.overview / linear);
    std::printf("lotsInSale growth vs linear growth: %.2f (target ≤ 1.5)\n",
                atLarge.lotsInSale / atSmall.lotsInSale / linear);
    return 0;
}
