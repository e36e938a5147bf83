#pragma once

#include "Quillmarsh/model/Navigation.h"
#include "testsupport/documents/PdfReading.h"
#include "testsupport/widgets/ScreenTestSupport.h"
#include "testsupport/widgets/Typing.h"

#include "Quillmarsh/consignors/ConsignorDetail.h"
#include "Quillmarsh/consignors/ConsignorsView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QListView>

// The Consignors screen on a rig's model, shown offscreen at a window's size.
struct ConsignorsScreen
{
    AppRig rig;
    std::unique_ptr<ConsignorsView> view;

    explicit ConsignorsScreen(bool withFile = false)
    {
        rig.fixedNow = at(2026, 3, 14);
        rig.make(withFile);
        rig.model->setScreen(Screen::consignors());
    }

    AppModel& model() { return *rig.model; }

    ConsignorsView& show()
    {
        view = std::make_unique<ConsignorsView>(*rig.model);
        view->resize(1030, 760);
        view->show();
        settle();
        return *view;
    }

    // `library` in the model, with `consignor` open on `tab`.
    ConsignorsView& showOn(const Library& library, const QUuid& consignor, ConsignorTab tab)
    {
        rig.setLibrary(library);
        Navigation(*rig.model).openConsignor(consignor, tab);
        return show();
    }

    // Lets every refresh waiting for the next turn run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QListView* list() const { return view->findChild<QListView*>(QStringLiteral("consignorList")); }

    // The list's rows as shown: title, then code and badge when there are.
    QStringList rows() const
    {
        QStringList shown;
        QAbstractItemModel* rows = list()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            shown << rows->index(row, 0).data(Qt::AccessibleTextRole).toString();
        return shown;
    }

    ConsignorDetail* detail() const { return view->detail(); }

    // Whether `name` (an object name) is the widget on show in its stack.
    bool showing(const QString& name) const
    {
        const QWidget* widget = view->findChild<QWidget*>(name);
        return widget && widget->isVisibleTo(view.get());
    }
};

// Terms that keep nothing back, so a sold lot's hammer is the consignor's net.
inline ContractTerms noCharges()
{
    ContractTerms terms;
    terms.commission.rate = 0;
    return terms;
}

template <typename T>
QStringList textsOf(const QWidget* root)
{
    QStringList texts;
    for (const T* widget : root->findChildren<T*>())
        texts << widget->text();
    return texts;
}

inline QAbstractButton* buttonNamed(const QWidget* root, const QString& text)
{
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisibleTo(root))
            return button;
    return nullptr;
}

// A lot titled `title`, for telling lots apart in rows and receipts.
inline std::function<void(Lot&)> titled(const QString& title)
{
    return [title](Lot& lot) { lot.title = title; };
}

// The title and text of the PDF the model's sheet shows; empty without one.
inline QString sheetTitle(const AppModel& model)
{
    if (!model.sheet() || !std::holds_alternative<PDFItem>(model.sheet()->value))
        return {};
    return std::get<PDFItem>(model.sheet()->value).title;
}
inline QString sheetPDFText(const AppModel& model)
{
    if (!model.sheet() || !std::holds_alternative<PDFItem>(model.sheet()->value))
        return {};
    return readBack(std::get<PDFItem>(model.sheet()->value).data).pageTexts.join(u'\n');
}
