// The Unsold Lots screen worked out again after a change to the lots, on the
// generated library of 10,000 lots and on one a tenth of its size, in the
// same run: the growth of the rebuild's time set against the growth of the
// library (a rebuild that grows linearly reads 1).

#include "Quillmarsh/consignors/UnsoldView.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/SaleActions.h"
#include "testsupport/AppRig.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"

#include <QApplication>
#include <QSignalSpy>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One model and its Unsold screen on show.
struct UnsoldScreen
{
    AppRig rig;
    AppModel* model = nullptr;
    std::unique_ptr<UnsoldView> view;
    QUuid toggled; // a lot that goes off the list and back on

    explicit UnsoldScreen(const GeneratorScale& scale)
    {
        // No library file: nothing is saved.
        model = &rig.make(false);
        model->replaceLibrary(QStringLiteral("Load"), generateLibrary(scale));
        rig.undo.clear();
        model->setScreen(Screen::unsold());
        view = std::make_unique<UnsoldView>(*model);
        view->resize(1100, 760);
        view->show();
        QCoreApplication::processEvents();
        const QList<Lot> unsold = model->library().unsoldLots(model->locale());
        if (!unsold.isEmpty())
            toggled = unsold[unsold.size() / 2].id;
    }

    qsizetype lots() const { return model->library().lots.size(); }

    // A decision on one lot and back, each followed by the screen brought up
    // to date and drawn: two rebuilds.
    void twoRebuilds()
    {
        for (const UnsoldAction action : {UnsoldAction::disposed, UnsoldAction::undecided}) {
            SaleActions(*model).updateLot(toggled, [action](Lot& lot) { lot.unsoldAction = action; });
            QCoreApplication::processEvents();
            view->table()->viewport()->repaint();
        }
    }

    bool showsEveryUnsoldLot() const
    {
        return view->table()->model()->rowCount() == model->library().unsoldLots(model->locale()).size();
    }
};

double millisecondsPerRebuild(UnsoldScreen& screen, int batch)
{
    return millisecondsOf([&] {
               for (int i = 0; i < batch; ++i)
                   screen.twoRebuilds();
           })
        / (2.0 * batch);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    UnsoldScreen large({10'000, 1'000, 100, 2'000});
    UnsoldScreen small({1'000, 100, 10, 200});
    if (large.toggled.isNull() || small.toggled.isNull()) {
        std::printf("a generated library has no unsold lot\n");
        return 1;
    }
    QSignalSpy largeResets(large.view->table()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy smallResets(small.view->table()->model(), &QAbstractItemModel::modelReset);

    for (int i = 0; i < 5; ++i) {
        large.twoRebuilds();
        small.twoRebuilds();
    }
    // The two in turn, so a machine busy with other work slows each alike;
    // the growth is the median of the rounds' own growths.
    constexpr int rounds = 31;
    std::vector<double> largeMs, smallMs, growths;
    const double libraryGrowth = double(large.lots()) / double(small.lots());
    for (int round = 0; round < rounds; ++round) {
        smallMs.push_back(millisecondsPerRebuild(small, 10));
        largeMs.push_back(millisecondsPerRebuild(large, 3));
        growths.push_back(largeMs.back() / smallMs.back() / libraryGrowth);
        if (!large.showsEveryUnsoldLot() || !small.showsEveryUnsoldLot()) {
            std::printf("the unsold list lost a lot\n");
            return 1;
        }
    }
    if (!largeResets.isEmpty() || !smallResets.isEmpty()) {
        std::printf("the unsold table was reset\n");
        return 1;
    }

    std::printf("libraries: %lld and %lld lots, %lld and %lld unsold\n", static_cast<long long>(large.lots()),
                static_cast<long long>(small.lots()),
                static_cast<long long>(large.view->table()->model()->rowCount()),
                static_cast<long long>(small.view->table()->model()->rowCount()));
    std::printf("unsold list rebuild %.3f ms and %.3f ms (medians)\n", median(largeMs), median(smallMs));
    std::printf("unsold list rebuild growth vs linear growth: %.2f (target ≤ 1.5)\n", median(growths));
    return 0;
}
