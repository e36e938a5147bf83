// One character typed into the Catalog tab's search, the table brought up to
// date and drawn, against one word-search pass (Lot.matches) over the same
// sale's lots with the same text, in the same run.

#include "LargeSaleView.h"

#include "Quillmarsh/lots/LotTable.h"

#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int saleLots = 5000;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LargeSaleView shown(saleLots);
    const AppModel& model = shown.model;
    const QList<Lot>& lots = shown.lots;
    CatalogTab* catalog = shown.catalog;
    LotTable* table = catalog->table();
    QLineEdit* search = catalog->searchField();
    search->setFocus();
    int resets = 0;
    QObject::connect(table->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    // Words typed and taken back a letter at a time, as a user narrowing and
    // widening a search does.
    const QStringList words{QStringLiteral("bronze"), QStringLiteral("chair"), QStringLiteral("rug 1"),
                            QStringLiteral("oak"), QStringLiteral("silver"), QStringLiteral("lamp")};
    std::vector<double> keystrokes;
    std::vector<double> passes;
    volatile int kept = 0;
    const auto keystroke = [&](int key, const QString& text, bool measured) {
        const auto start = Clock::now();
        press(search, key, text);
        QApplication::processEvents();
        table->viewport()->repaint();
        const double typed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();

        const QString query = search->text();
        const auto from = Clock::now();
        int matched = 0;
        for (const Lot& lot : lots)
            matched += lot.matches(query) ? 1 : 0;
        const double pass = std::chrono::duration<double, std::micro>(Clock::now() - from).count();
        kept = matched;
        if (matched != table->model()->rowCount())
            std::printf("the table shows %d lots for “%s”, the search finds %d\n", table->model()->rowCount(),
                        qPrintable(query), matched);
        if (measured) {
            keystrokes.push_back(typed);
            passes.push_back(pass);
        }
    };
    const auto round = [&](bool measured) {
        for (const QString& word : words) {
            for (const QChar c : word)
                keystroke(c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c), measured);
            for (qsizetype i = 0; i < word.size(); ++i)
                keystroke(Qt::Key_Backspace, QString(), measured);
        }
    };
    // The first round folds every lot's text once; later keystrokes reuse it.
    round(false);
    for (int i = 0; i < 5; ++i)
        round(true);

    const double typed = median(keystrokes);
    const double pass = median(passes);
    std::printf("sale: %lld lots of %lld in the library, %d keystrokes\n", static_cast<long long>(lots.size()),
                static_cast<long long>(model.library().lots.size()), int(keystrokes.size()));
    std::printf("catalog search keystroke %.0f us, one word-search pass %.0f us\n", typed, pass);
    std::printf("catalog search keystroke vs one word-search pass: %.2f× (target ≤ 2×)\n", typed / pass);
    if (resets != 0) {
        std::printf("a keystroke rebuilt the table model %d times\n", resets);
        return 1;
    }
    (void)kept;
    return 0;
}
