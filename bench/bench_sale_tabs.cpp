// The Settlement and Export tabs brought up to date after one lot changed,
// each against the ledger or exporter work it shows, in the same run: the
// Settlement tab (statements, totals, rows, drawn) against one
// Library.statementsForSale of the sale, and the Export tab (the report
// with its findings, drawn) against one CatalogExporter run over the sale's
// lots and consignors.

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/ExportTab.h"
#include "Quillmarsh/sale/SettlementTab.h"
#include "testsupport/AppRig.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"

#include "QuillmarshKit/files/CatalogExporter.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int samples = 31;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No library file: nothing is saved.
    AppRig rig;
    AppModel& model = rig.make(false);
    model.replaceLibrary(QStringLiteral("Load"), withOneLargeSale(generateLibrary(GeneratorScale::large()), 5'000, 300));
    rig.undo.clear();
    const QUuid saleID = model.library().sales[0].id;
    const QList<Lot> lots = model.library().lotsInSale(saleID, model.locale());

    // Each tab on its own, as wide as in a full-screen window: the sale
    // header above it redraws for its own figures.
    const auto shown = [](QWidget& tab) {
        tab.resize(1030, 600);
        tab.show();
        QApplication::processEvents();
    };

    // Typing a hammer price into one lot after another: one consignor's
    // statement changes each time.
    int next = 0;
    const auto changeOneLot = [&](const std::function<void(Lot&)>& edit) {
        SaleActions(model).updateLot(lots[next++ % lots.size()].id, edit);
    };

    auto* settlement = new SettlementTab(model, saleID);
    const double firstSettlement = millisecondsOf([&] { shown(*settlement); });
    std::vector<double> rebuilds, statements;
    for (int i = 0; i < samples; ++i) {
        changeOneLot([i](Lot& lot) {
            lot.status = LotStatus::sold;
            lot.hammer = Decimal(100 + i);
        });
        rebuilds.push_back(millisecondsOf([&] {
            settlement->refresh();
            QApplication::processEvents();
            settlement->repaint();
        }));
        volatile qsizetype kept = 0;
        statements.push_back(millisecondsOf([&] { kept = model.library().statementsForSale(saleID, model.locale()).size(); }));
        (void)kept;
    }
    const int consignorRows = int(settlement->shown().rows.size());
    delete settlement;

    auto* exportTab = new ExportTab(model, saleID);
    const double firstExport = millisecondsOf([&] { shown(*exportTab); });
    const ExportTemplate chosen = model.settings().exportTemplateIn(model.library());
    std::vector<double> reports, exports;
    for (int i = 0; i < samples; ++i) {
        changeOneLot([i](Lot& lot) { lot.title = QStringLiteral("Lot title %1").arg(i); });
        reports.push_back(millisecondsOf([&] {
            exportTab->refresh();
            QApplication::processEvents();
            exportTab->repaint();
        }));
        // The exporter given the sale's lots and consignors as the model
        // gathers them, the gathering not counted.
        const Library& library = model.library();
        const QList<Lot> saleLots = library.lotsInSale(saleID, model.locale());
        QHash<QUuid, Consignor> byID;
        for (const Consignor& consignor : library.consignors)
            byID.insert(consignor.id, consignor);
        volatile qsizetype kept = 0;
        exports.push_back(millisecondsOf([&] { kept = CatalogExporter::build(saleLots, byID, chosen, model.locale()).issues.size(); }));
        (void)kept;
    }

    const double rebuild = median(rebuilds), statement = median(statements);
    const double report = median(reports), exporter = median(exports);
    std::printf("sale: %lld lots of %lld in the library, %d consignor statements, %lld findings\n",
                static_cast<long long>(lots.size()), static_cast<long long>(model.library().lots.size()),
                consignorRows, static_cast<long long>(exportTab->shown().errorCount + exportTab->shown().warningCount));
    std::printf("settlement tab first shown %.1f ms, rebuilt %.1f ms, statementsForSale %.1f ms\n", firstSettlement,
                rebuild, statement);
    std::printf("export tab first shown %.1f ms, report %.1f ms, one CatalogExporter run %.1f ms\n", firstExport,
                report, exporter);
    // Each sample times the tab and its reference one after the other; the
    // median of the samples' ratios is not moved by a change of load between
    // samples, as a ratio of two medians would be.
    const auto ratioOf = [](const std::vector<double>& works, const std::vector<double>& references) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < works.size(); ++i)
            ratios.push_back(works[i] / references[i]);
        return median(std::move(ratios));
    };
    std::printf("settlement tab rebuild vs statementsForSale: %.2f× (target ≤ 1.5×)\n", ratioOf(rebuilds, statements));
    std::printf("export tab report vs one CatalogExporter run: %.2f× (target ≤ 1.2×)\n", ratioOf(reports, exports));
    delete exportTab;
    return 0;
}
