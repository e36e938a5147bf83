// The cost of a change on a large library: a named change and a keystroke
// in a lot field against one lot look-up, the heap that undo steps keep,
// and the undo history of a day of quick result entry on one sale.

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/SaleActions.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"

#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Live heap bytes that went through operator new, by the allocator's own
// block sizes. Qt's containers allocate with malloc directly, so the whole
// heap in use (mallinfo2) is measured as well.
std::atomic<long long> liveBytes{0};

long long heapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

} // namespace

void* operator new(std::size_t size)
{
    if (void* p = std::malloc(size ? size : 1)) {
        liveBytes += static_cast<long long>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept
{
    if (p)
        liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds of one call of `work`, over a batch of calls.
template <typename F>
double batchNanos(int batch, F&& work)
{
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i)
        work(i);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / batch;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir root;
    QSettings settings(root.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);

    AppEnvironment environment;
    environment.dataRoot = root.filePath(QStringLiteral("data"));
    environment.tempRoot = root.path();
    environment.settings = &settings;
    AppModel model(environment);
    QUndoStack undo;
    model.setUndoStack(&undo);

    model.replaceLibrary(QStringLiteral("Load"), generateLibrary(GeneratorScale::large()));
    undo.clear();
    const Library& library = model.library();
    const long long records =
        library.lots.size() + library.consignors.size() + library.sales.size() + library.payments.size();
    std::vector<QUuid> ids;
    for (const Lot& lot : library.lots)
        ids.push_back(lot.id);
    const QUuid nobody = QUuid::createUuid();
    const Instant date = Instant::now();
    const QString name = QStringLiteral("Edit Title");
    long long step = 0;

    auto editTitle = [&](int i) {
        const QUuid& id = ids[std::size_t(step * 7919 + i) % ids.size()];
        const QString title = QStringLiteral("Title %1").arg(++step);
        model.mutate(name, [&](Library& l) { l.updateLot(id, date, [&](Lot& lot) { lot.title = title; }); });
    };
    volatile const Lot* sink = nullptr;
    auto scan = [&](int) { sink = model.library().lot(nobody); };

    // Warm-up.
    for (int i = 0; i < 50; ++i) {
        editTitle(i);
        scan(i);
    }
    undo.clear();

    // A keystroke in a lot's title: stored and saved, no undo step.
    auto typeTitle = [&](int i) {
        const QUuid& id = ids[std::size_t(step * 7919 + i) % ids.size()];
        const QString title = QStringLiteral("Typed %1").arg(++step);
        SaleActions(model).updateLot(id, [&](Lot& lot) { lot.title = title; });
    };

    // The three in turns, so that a busy moment of the machine falls on all
    // of them: each figure is the median of its batches, each ratio the
    // median of the batches' ratios.
    std::vector<double> mutates, scans, keystrokes, mutateRatios, keystrokeRatios;
    for (int r = 0; r < 31; ++r) {
        mutates.push_back(batchNanos(20, editTitle));
        scans.push_back(batchNanos(20, scan));
        keystrokes.push_back(batchNanos(20, typeTitle));
        mutateRatios.push_back(mutates.back() / scans.back());
        keystrokeRatios.push_back(keystrokes.back() / scans.back());
    }
    const double mutateNs = median(mutates);
    const double scanNs = median(scans);
    const double keystrokeNs = median(keystrokes);
    undo.clear();

    malloc_trim(0);
    const long long before = liveBytes.load();
    const long long heapBefore = heapInUse();
    constexpr int steps = 200;
    for (int i = 0; i < steps; ++i)
        editTitle(i);
    const long long extra = liveBytes.load() - before;
    const long long heapExtra = heapInUse() - heapBefore;
    if (undo.count() != steps) {
        std::printf("expected %d undo steps, found %d\n", steps, undo.count());
        return 1;
    }

    undo.clear();

    // Quick entry on the largest sale: "Record Result" after "Record Result",
    // each a real change, with every step kept.
    QHash<QUuid, int> lotsPerSale;
    for (const Lot& lot : model.library().lots)
        if (lot.saleID)
            ++lotsPerSale[*lot.saleID];
    QUuid busiest;
    for (auto it = lotsPerSale.cbegin(); it != lotsPerSale.cend(); ++it)
        if (busiest.isNull() || it.value() > lotsPerSale.value(busiest))
            busiest = it.key();
    QStringList numbers;
    for (const Lot& lot : model.library().lotsInSale(busiest, QLocale::c()))
        if (!lot.lotNumber.isEmpty())
            numbers.append(lot.lotNumber);
    constexpr int results = 5000;
    malloc_trim(0);
    const long long historyBefore = heapInUse();
    const auto entryStart = Clock::now();
    for (int k = 0; undo.count() < results && k < 4 * results; ++k) {
        const QString& number = numbers[k % numbers.size()];
        SaleActions(model).recordResultByNumber(busiest, number, LotStatus::sold, Decimal(1000 + k));
    }
    const double entrySeconds = std::chrono::duration<double>(Clock::now() - entryStart).count();
    const long long history = heapInUse() - historyBefore;
    if (undo.count() != results) {
        std::printf("expected %d undo steps, found %d\n", results, undo.count());
        return 1;
    }

    std::printf("library: %lld records (%lld lots)\n", records, static_cast<long long>(library.lots.size()));
    std::printf("mutate %.1f us, keystroke %.1f us, one Library.lot scan %.1f us\n", mutateNs / 1000,
                keystrokeNs / 1000, scanNs / 1000);
    std::printf("mutate vs one Library.lot scan: %.2f× (target ≤ 1.5×)\n", median(mutateRatios));
    const double perStep = double(steps) * double(records);
    std::printf("mutate bytes per record: %.2f (target ≤ 0.5)\n", double(heapExtra) / perStep);
    std::printf("  of which through operator new: %.2f\n", double(extra) / perStep);
    std::printf("lot field keystroke vs one Library.lot scan: %.2f× (target ≤ 1.5×)\n", median(keystrokeRatios));
    std::printf("%d results recorded on a sale of %lld lots in %.1f s\n", results,
                static_cast<long long>(numbers.size()), entrySeconds);
    std::printf("undo history after 5,000 recorded results: %.1f MB (target ≤ 64 MB)\n", double(history) / 1e6);
    (void)sink;
    return 0;
}
