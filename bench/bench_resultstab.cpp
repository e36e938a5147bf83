// One result entered on the Results tab at typing speed: the lot number and
// the hammer price typed, Return, through to the confirmation line, the
// figures and the table row drawn, against one Library.summary plus
// statementsForSale of the same sale, in the same run.

#include "LargeSaleView.h"

#include "Quillmarsh/sale/ResultsTab.h"
#include "Quillmarsh/sale/ResultsTable.h"
#include "Quillmarsh/shell/MoneyField.h"

#include "QuillmarshKit/ledger/Statements.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <vector>

namespace {

constexpr int saleLots = 5000;

void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        press(widget, Qt::Key_unknown, QString(c));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LargeSaleView sale(saleLots, SaleTab::results);
    AppModel& model = sale.model;
    const QUuid saleID = sale.saleID;
    const QList<Lot>& lots = sale.lots;
    auto* tab = qobject_cast<ResultsTab*>(sale.view->tab());
    if (!tab) {
        std::printf("the sale view shows no Results tab\n");
        return 1;
    }
    int resets = 0;
    QObject::connect(tab->table()->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    volatile long long sink = 0;
    std::vector<double> records;
    std::vector<double> references;
    std::vector<double> ratios;
    int wrongLines = 0;
    const auto sample = [&](int i, bool measured) {
        // Lots spread over the sale, first seen in the table's first rows.
        const Lot& lot = lots[(i * 97) % lots.size()];
        const QString price = QString::number(100 + i);
        const double record = millisecondsOf([&] {
            type(tab->numberField(), lot.lotNumber);
            type(tab->hammerField(), price);
            press(tab->hammerField(), Qt::Key_Return, QStringLiteral("\r"));
            QApplication::processEvents();
            tab->table()->viewport()->repaint();
        });
        if (!tab->lastRecorded().startsWith(QStringLiteral("Lot %1: ").arg(lot.lotNumber)))
            ++wrongLines;
        const double reference = millisecondsOf([&] {
            const Library& library = model.library();
            sink = sink + library.summary(saleID).lotCount + library.statementsForSale(saleID, model.locale()).size();
        });
        if (measured) {
            records.push_back(record);
            references.push_back(reference);
            ratios.push_back(record / reference);
        }
    };
    for (int i = 0; i < 5; ++i)
        sample(i, false);
    for (int i = 5; i < 65; ++i)
        sample(i, true);

    std::printf("sale: %d lots of %lld in the library, %d consignors, %d results entered\n", int(lots.size()),
                static_cast<long long>(model.library().lots.size()), LargeSaleView::consignors, int(records.size()));
    std::printf("quick entry record %.2f ms, one sale summary %.2f ms (medians)\n", median(records),
                median(references));
    // The median of the samples' own ratios: a busy moment slows both alike.
    std::printf("quick entry record vs one sale summary: %.2f× (target ≤ 3×)\n", median(ratios));
    if (wrongLines != 0 || resets != 0) {
        std::printf("%d confirmation lines named another lot; the table was reset %d times\n", wrongLines, resets);
        return 1;
    }
    return 0;
}
