// The Consignors screen on a large library: a rebuild of the consignor list
// against one pass that works out every balance, and a keystroke in the
// Details form against one list rebuild (the keystroke should cost the one
// rebuild it causes and little more: the form itself is left alone).

#include "Quillmarsh/consignors/ConsignorDetail.h"
#include "Quillmarsh/consignors/ConsignorsView.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/Navigation.h"
#include "testsupport/AppRig.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

// Milliseconds per run of `work`, over a batch of runs.
template <typename Work>
double perRun(int batch, Work&& work)
{
    return millisecondsOf([&] {
               for (int i = 0; i < batch; ++i)
                   work(i);
           })
        / batch;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No library file: nothing is saved while typing.
    AppRig rig;
    AppModel& model = rig.make(false);
    QUndoStack& undo = rig.undo;
    model.replaceLibrary(QStringLiteral("Load"), generateLibrary({10'000, 1'000, 100, 2'000}));
    undo.clear();
    const Library& library = model.library();

    const QUuid typedInto = library.consignors[0].id;
    Navigation(model).openConsignor(typedInto, ConsignorTab::details);
    ConsignorsView view(model);
    view.resize(1030, 760);
    view.show();
    QCoreApplication::processEvents();
    QLineEdit* name = view.detail() ? view.detail()->findChild<QLineEdit*>(QStringLiteral("name")) : nullptr;
    if (!name) {
        std::printf("the Details form has no name field\n");
        return 1;
    }
    name->setFocus();

    volatile long long sink = 0;
    auto owed = [&](int) { sink = sink + library.owedToConsignors().isZero(); };
    auto rebuild = [&](int) { view.rebuildList(); };
    // A letter, then Backspace, so the name stays short.
    auto keystroke = [&](int i) {
        QTest::keyClick(name, i % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace);
        QCoreApplication::processEvents();
    };

    for (int i = 0; i < 10; ++i) {
        owed(i);
        rebuild(i);
        keystroke(i);
    }
    // The three in turn, so a machine busy with other work slows each alike;
    // each ratio is the median of the rounds' own ratios.
    constexpr int rounds = 31;
    constexpr int batch = 6;
    std::vector<double> owedMs, rebuildMs, keystrokeMs, listRatios, keystrokeRatios;
    for (int round = 0; round < rounds; ++round) {
        owedMs.push_back(perRun(batch, owed));
        rebuildMs.push_back(perRun(batch, rebuild));
        const int before = view.listRebuildCount();
        keystrokeMs.push_back(perRun(batch, keystroke));
        if (view.listRebuildCount() - before != batch) {
            std::printf("a keystroke should rebuild the list once\n");
            return 1;
        }
        listRatios.push_back(rebuildMs.back() / owedMs.back());
        keystrokeRatios.push_back(keystrokeMs.back() / rebuildMs.back());
    }
    if (undo.count() != 0) {
        std::printf("typing made %d undo steps\n", undo.count());
        return 1;
    }

    std::printf("library: %lld consignors, %lld lots, %lld payments, %lld sales\n",
                static_cast<long long>(library.consignors.size()), static_cast<long long>(library.lots.size()),
                static_cast<long long>(library.payments.size()), static_cast<long long>(library.sales.size()));
    std::printf("owedToConsignors %.2f ms, list rebuild %.2f ms, details keystroke %.2f ms (medians)\n",
                median(owedMs), median(rebuildMs), median(keystrokeMs));
    std::printf("consignor list rebuild vs one owedToConsignors pass: %.2f× (target ≤ 2×)\n", median(listRatios));
    std::printf("details keystroke vs one consignor list rebuild: %.2f× (target ≤ 1.5×)\n", median(keystrokeRatios));
    return 0;
}
