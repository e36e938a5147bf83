#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QUuid>
#include <QWidget>

class ModelState;
class QTabBar;
class QVBoxLayout;
class SaleHeader;
class ViewRefresh;

// The screen of one sale: its header, the section picker over the sale's
// four tabs, bound to the model's sale tab, and the chosen tab. Switching
// tabs builds the chosen one afresh, so a tab's own state starts over while
// the model's (selection, search) stays. The window takes its title from
// the sale's name.
class SaleView : public QWidget
{
    Q_OBJECT

public:
    SaleView(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    QUuid saleID() const { return m_saleID; }
    SaleHeader* header() const { return m_header; }
    QTabBar* sections() const { return m_sections; }
    // The chosen tab's view.
    QWidget* tab() const { return m_tab; }

private:
    void showTab();
    void syncTitle();

    ModelState& m_model;
    QUuid m_saleID;
    SaleHeader* m_header = nullptr;
    QTabBar* m_sections = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_tab = nullptr;
    SaleTab m_tabShown = SaleTab::catalog;
    bool m_syncing = false;
    ViewRefresh* m_title = nullptr;
};
