#pragma once

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/sale/CatalogTab.h"
#include "Quillmarsh/sale/SaleView.h"
#include "testsupport/AppRig.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"

#include <QApplication>
#include <QKeyEvent>

#include <memory>

// A key pressed and let go over `widget`, as the keyboard sends it.
inline void press(QWidget* widget, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QApplication::sendEvent(widget, &up);
}

// The sale screens' benchmarks: a tab (the Catalog unless told) of the first sale of the
// generated 50,000-lot library, made one sale of `saleLots` lots shared by
// 300 consignors, shown offscreen at the main window's size. The model has
// no library file, so nothing is saved.
struct LargeSaleView
{
    static constexpr int consignors = 300;

    AppRig rig;
    AppModel& model = rig.make(false);
    QUuid saleID;
    QList<Lot> lots; // the sale's, in lot-number order
    std::unique_ptr<SaleView> view;
    CatalogTab* catalog = nullptr; // null on another tab

    explicit LargeSaleView(int saleLots, SaleTab tab = SaleTab::catalog)
    {
        rig.setLibrary(withOneLargeSale(generateLibrary(GeneratorScale::large()), saleLots, consignors));
        saleID = model.library().sales[0].id;
        lots = model.library().lotsInSale(saleID, model.locale());
        Navigation(model).openSale(saleID, tab);
        view = std::make_unique<SaleView>(model, saleID);
        view->resize(1280, 800);
        view->show();
        QApplication::processEvents();
        catalog = qobject_cast<CatalogTab*>(view->tab());
    }
};
