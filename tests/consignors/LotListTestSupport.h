#pragma once

#include "../documents/PdfReading.h"
#include "ConsignorTestSupport.h"

#include "Quillmarsh/consignors/LotListFooter.h"
#include "Quillmarsh/sale/LotTable.h"
#include "Quillmarsh/sale/LotTableModel.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QAbstractButton>
#include <QMenu>

// One lot list (the intake or unsold screen, a consignor's Lots tab) on
// show over a rig's model.
template <typename View>
struct LotListScreen
{
    AppRig rig;
    AppModel& model;
    std::unique_ptr<View> view;

    LotListScreen()
        : model(rig.make(false))
    {
        rig.fixedNow = at(2026, 5, 2, 15);
    }

    // `library` in the model, without an undo step.
    View& showOn(const Library& library)
    {
        rig.setLibrary(library);
        return show();
    }

    template <typename... Arguments>
    View& show(Arguments&&... arguments)
    {
        view = std::make_unique<View>(model, std::forward<Arguments>(arguments)...);
        view->resize(1100, 700);
        view->show();
        settle();
        return *view;
    }

    static void settle() { ConsignorsScreen::settle(); }

    LotTable* table() const { return view->table(); }
    QList<QUuid> shownIDs() const { return table()->lotModel()->ids(); }
    // The cell of `kind` in `row`, as shown.
    QString cell(int row, LotTableModel::Column kind) const
    {
        return table()->model()->index(row, table()->lotModel()->columnOf(kind)).data().toString();
    }
    QStringList column(LotTableModel::Column kind) const
    {
        QStringList cells;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            cells << cell(row, kind);
        return cells;
    }
    QStringList headers() const
    {
        QStringList titles;
        for (int column = 0; column < table()->model()->columnCount(); ++column)
            titles << table()->model()->headerData(column, Qt::Horizontal).toString();
        return titles;
    }
    QPoint rowPoint(int row) const
    {
        return table()->visualRect(table()->model()->index(row, table()->model()->columnCount() - 1)).center();
    }
};

// The text of every item of `menu`, separators as "-".
inline QStringList itemsOf(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

inline QAction* itemNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The text of the PDF the model's sheet shows; empty without one.
inline QString sheetPDFText(const AppModel& model)
{
    if (!model.sheet() || !std::holds_alternative<PDFItem>(model.sheet()->value))
        return {};
    return readBack(std::get<PDFItem>(model.sheet()->value).data).pageTexts.join(u'\n');
}

inline QString sheetTitle(const AppModel& model)
{
    if (!model.sheet() || !std::holds_alternative<PDFItem>(model.sheet()->value))
        return {};
    return std::get<PDFItem>(model.sheet()->value).title;
}

// A lot titled `title`, for telling lots apart in rows and receipts.
inline std::function<void(Lot&)> titled(const QString& title)
{
    return [title](Lot& lot) { lot.title = title; };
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
