// One keystroke in the lot editor's title field on the Catalog tab: the lot
// written through updateLot, the sale header's chips worked out again and
// the table row and header drawn, against the sale header's own figures
// (Library.summary plus statementsForSale of the sale) in the same run; and
// how that keystroke grows from a 1,000-lot to a 5,000-lot sale.

#include "LargeSaleView.h"

#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/sale/SaleHeader.h"

#include "QuillmarshKit/ledger/Statements.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Measured
{
    double keystroke = 0; // microseconds
    double summary = 0;   // the header's figures alone
    double plainPass = 0; // one pass over the sale's lots, for linear growth
    int keystrokes = 0;
    bool rebuilt = false; // the table model was reset or the editor made again
};

Measured measure(int saleLots, int rounds)
{
    LargeSaleView shown(saleLots);
    AppModel& model = shown.model;
    const QUuid saleID = shown.saleID;
    const QList<Lot>& lots = shown.lots;
    SaleView& view = *shown.view;
    CatalogTab* catalog = shown.catalog;

    // The first lot in the table, in the inspector.
    model.setSelectedLots({lots.first().id});
    QApplication::processEvents();
    QApplication::processEvents();
    LotTable* table = catalog->table();
    auto* editor = view.findChild<LotEditor*>();
    QLineEdit* title = nullptr;
    for (QLineEdit* field : editor->findChildren<QLineEdit*>())
        if (field->accessibleName() == QStringLiteral("Title"))
            title = field;
    title->setFocus();

    Measured m;
    int resets = 0;
    QObject::connect(table->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    const QPointer<LotEditor> alive(editor);

    std::vector<double> keystrokes;
    std::vector<double> summaries;
    volatile long long kept = 0;
    const auto keystroke = [&](Qt::Key key, bool measured) {
        const auto start = Clock::now();
        QTest::keyClick(title, key);
        QApplication::processEvents();
        view.header()->repaint();
        table->viewport()->repaint(table->visualRect(table->model()->index(0, 0)).united(
            table->visualRect(table->model()->index(0, table->model()->columnCount() - 1))));
        const double typed = microsSince(start);

        const auto from = Clock::now();
        const SaleSummary summary = model.library().summary(saleID);
        const QList<Statement> statements = model.library().statementsForSale(saleID, model.locale());
        const double figures = microsSince(from);
        kept = summary.lotCount + statements.size();
        if (measured) {
            keystrokes.push_back(typed);
            summaries.push_back(figures);
        }
    };
    // A word typed and taken back a letter at a time.
    const auto round = [&](bool measured) {
        for (const Qt::Key key : {Qt::Key_V, Qt::Key_A, Qt::Key_S, Qt::Key_E})
            keystroke(key, measured);
        for (int i = 0; i < 4; ++i)
            keystroke(Qt::Key_Backspace, measured);
    };
    round(false);
    for (int i = 0; i < rounds; ++i)
        round(true);

    // Short passes, so each sample takes a hundred of them.
    std::vector<double> passes;
    for (int i = 0; i < 31; ++i) {
        const auto from = Clock::now();
        for (int j = 0; j < 100; ++j) {
            Decimal total;
            for (const Lot& lot : lots)
                if (lot.hammer)
                    total += *lot.hammer;
            kept = kept + (total.isZero() ? 0 : 1);
        }
        passes.push_back(microsSince(from) / 100);
    }
    (void)kept;

    m.keystroke = median(keystrokes);
    m.summary = median(summaries);
    m.plainPass = median(passes);
    m.keystrokes = int(keystrokes.size());
    m.rebuilt = resets != 0 || !alive || view.findChild<LotEditor*>() != editor;
    if (title->text() != lots.first().title)
        std::printf("the title reads “%s” after typing and taking back\n", qPrintable(title->text()));
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const Measured small = measure(1000, 12);
    const Measured large = measure(5000, 12);
    std::printf("1,000-lot sale: keystroke %.0f us, summary and statements %.0f us, %d keystrokes\n", small.keystroke,
                small.summary, small.keystrokes);
    std::printf("5,000-lot sale: keystroke %.0f us, summary and statements %.0f us, %d keystrokes\n", large.keystroke,
                large.summary, large.keystrokes);
    std::printf("lot editor keystroke vs one sale summary: %.2f× (target ≤ 3×)\n", large.keystroke / large.summary);
    const double linear = large.plainPass / small.plainPass;
    std::printf("linear growth (one pass over the sale's lots): %.2f\n", linear);
    std::printf("editor keystroke growth vs linear growth: %.2f (target ≤ 1.5)\n",
                large.keystroke / small.keystroke / linear);
    if (small.rebuilt || large.rebuilt) {
        std::printf("a keystroke rebuilt the table model or the editor\n");
        return 1;
    }
    return 0;
}
