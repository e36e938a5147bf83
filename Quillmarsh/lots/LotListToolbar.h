#pragma once

#include <QToolBar>

class ModelState;
class InspectorSplitter;
class LotSearchField;

// The tool bar over a lot list: the screen's own buttons first, then, at
// the far end, the lot search and, when the inspector is beside the list,
// the Lot Details button that turns it off and on.
class LotListToolbar : public QToolBar
{
    Q_OBJECT

public:
    LotListToolbar(ModelState& model, const QString& objectName, QWidget* parent = nullptr);

    // Adds the search and the Lot Details button after the screen's own.
    void addSearchAndDetails(InspectorSplitter* splitter);
    // Adds only the search, for a lot list without the inspector.
    void addSearch();

    LotSearchField* search() const { return m_search; }
    QAction* lotDetails() const { return m_lotDetails; }

private:
    ModelState& m_model;
    LotSearchField* m_search = nullptr;
    QAction* m_lotDetails = nullptr;
};
