#pragma once

#include "Quillmarsh/model/AppState.h"

#include "QuillmarshKit/ledger/Library.h"

#include <QString>
#include <QUuid>
#include <QWidget>

#include <array>

class Chip;
class ModelState;
class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class StyledText;
class ViewRefresh;

// The detail's header as shown: name, code, commission, lot count and the
// account's balance. A consignor that is gone reads as a blank record: the
// standard terms, no lots and no balance.
struct ConsignorHeaderContent
{
    QString title;
    QString code; // empty: no code chip
    QString commission;
    QString lots;
    bool hasAccount = false; // the balance shows only then
    QString balanceCaption;
    QString balance;
    bool owesHouse = false;

    static ConsignorHeaderContent make(const Library& library, const QUuid& consignorID, const QLocale& locale);

    friend bool operator==(const ConsignorHeaderContent&, const ConsignorHeaderContent&) = default;
};

// The right-hand pane of the Consignors screen for one consignor: the
// header, the tab picker bound to the model's consignor tab, and the tab.
// Made afresh for each consignor, so nothing of one carries over to the
// next; each tab is made the first time it shows and then kept.
class ConsignorDetail : public QWidget
{
    Q_OBJECT

public:
    ConsignorDetail(ModelState& model, const QUuid& consignorID, QWidget* parent = nullptr);

    QUuid consignorID() const { return m_consignorID; }
    const ConsignorHeaderContent& header() const { return m_shown; }
    // The tab's content, made on first showing; null before.
    QWidget* tab(ConsignorTab tab) const { return m_tabs[std::size_t(tab)]; }

private:
    void refreshHeader();
    void showTab();

    ModelState& m_model;
    QUuid m_consignorID;
    ConsignorHeaderContent m_shown;
    ViewRefresh* m_refresh;

    StyledText* m_title;
    Chip* m_code;
    Chip* m_commission;
    Chip* m_lots;
    QWidget* m_balanceBlock;
    StyledText* m_balanceCaption;
    StyledText* m_balance;
    QButtonGroup* m_picker;
    QStackedWidget* m_pages;
    std::array<QWidget*, 4> m_tabs{};
};
