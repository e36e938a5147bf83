// The results import sheet with a 5,000-row file against a 5,000-lot sale:
// what one redraw costs (the plan worked out from the library, the preview
// model built once from it, the counts and pickers, the list laid out and
// its visible rows painted) against working out the plan alone.
#include "Quillmarsh/sheets/ResultsImportSheet.h"
#include "Quillmarsh/sheets/ResultsPreviewModel.h"
#include "testsupport/AppRig.h"
#include "testsupport/ResultsRows.h"
#include "testsupport/Samples.h"

#include <QApplication>
#include <QTreeView>

#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int lotCount = 5000;

// The sale's lots: 1 to 5,000 with every tenth one suffixed, a fifth of them
// with a result already.
Sale addSale(Library& library)
{
    Sale sale;
    sale.name = QStringLiteral("Large Sale");
    library.sales.append(sale);
    for (int i = 1; i <= lotCount; ++i) {
        Lot lot;
        lot.saleID = sale.id;
        lot.lotNumber = i % 10 == 0 ? QString::number(i) + u'A' : QString::number(i);
        lot.title = QStringLiteral("Item %1").arg(i);
        if (i % 5 == 0) {
            lot.status = LotStatus::sold;
            lot.hammer = Decimal(100 + i % 700);
        }
        library.lots.append(lot);
    }
    return sale;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A model of its own in a temporary folder, never saving.
    AppRig rig;
    AppModel& model = rig.make(false);

    Library library;
    const Sale sale = addSale(library);
    model.replaceLibrary(QStringLiteral("Load"), library);
    std::mt19937 random(42);
    ResultsImportDraft draft;
    draft.saleID = sale.id;
    draft.fileName = QStringLiteral("results.csv");
    // As platforms write them: some rows name no lot, some have bad prices, so some lots stay missing.
    draft.rows = platformResultsRows(model.library().lotsInSale(sale.id, model.locale()), random);
    draft.mapping = ResultsMapping::guess(draft.rows.front());

    ResultsImportSheet sheet(draft, model);
    sheet.show();
    QApplication::processEvents();
    QTreeView* preview = sheet.preview();

    const QLocale& locale = model.locale();
    ResultsPlan plan;
    const auto planAlone = [&] {
        plan = ResultsImport::plan(draft.rows, draft.mapping, model.library().lotsInSale(sale.id, locale), locale);
    };
    const auto redraw = [&] {
        sheet.refresh();
        preview->viewport()->repaint();
    };
    for (int i = 0; i < 3; ++i) {
        planAlone();
        redraw();
    }
    // Taken in turns, so a busy moment of the machine weighs on both alike.
    std::vector<double> planTimes, sheetTimes;
    for (int i = 0; i < 31; ++i) {
        planTimes.push_back(millisecondsOf(planAlone));
        sheetTimes.push_back(millisecondsOf(redraw));
    }
    const double planMs = median(planTimes);
    const double sheetMs = median(sheetTimes);

    const ResultsPreviewModel* rows = sheet.previewModel();
    qsizetype listed = 0;
    for (int s = 0; s < rows->rowCount(); ++s)
        listed += rows->rowCount(rows->index(s, 0));
    std::printf("  %d lots, %lld rows: plan %.2f ms (%lld changes, %lld problems, %lld missing); sheet %.2f ms, "
                "%lld preview rows, %lld widgets in the list\n",
                lotCount, static_cast<long long>(draft.rows.size() - 1), planMs,
                static_cast<long long>(plan.changes().size()), static_cast<long long>(plan.problems.size()),
                static_cast<long long>(plan.missing.size()), sheetMs, static_cast<long long>(listed),
                static_cast<long long>(preview->findChildren<QWidget*>().size()));
    const double ratio = sheetMs / planMs;
    std::printf("results import sheet preview vs ResultsImport plan: %.2f× (target ≤ 1.5×)\n", ratio);
    const bool consistent = plan == sheet.plan() && listed >= plan.changes().size() + plan.problems.size();
    if (!consistent)
        std::printf("  the sheet's plan differs from the plan alone\n");
    return consistent && ratio <= 1.5 ? 0 : 1;
}
