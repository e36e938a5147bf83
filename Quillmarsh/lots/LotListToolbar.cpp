/*
 * Sets up a fixed toolbar for a lot list, with a search field at the far end and, where there is
 * an inspector, a button to show or hide it. The splitter owns the shown state; the button asks it
 * to change and mirrors its signal.
 */
#include "Quillmarsh/lots/LotListToolbar.h"

#include "Quillmarsh/lots/InspectorSplitter.h"
#include "Quillmarsh/lots/LotSearchField.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QAction>

LotListToolbar::LotListToolbar(ModelState& model, const QString& objectName, QWidget* parent)
    : QToolBar(parent)
    , m_model(model)
{
    setObjectName(objectName);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setContentsMargins(12, 4, 12, 4);
}

void LotListToolbar::addSearch()
{
    auto* spacer = new QWidget;
    // The empty widget takes up the spare width and pushes what follows to the trailing edge.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    m_search = new LotSearchField(m_model);
    addWidget(m_search);
}

void LotListToolbar::addSearchAndDetails(InspectorSplitter* splitter)
{
    addSearch();

    m_lotDetails = addAction(Symbols::toolIcon(QStringLiteral("sidebar.right"), this), tr("Lot Details"), splitter,
                             [splitter] { splitter->setInspectorShown(!splitter->inspectorShown()); });
    m_lotDetails->setObjectName(QStringLiteral("lotDetails"));
    m_lotDetails->setToolTip(tr("Show or hide the lot details"));
    m_lotDetails->setCheckable(true);
    // Matches the button to the splitter's present state. setChecked() does not raise triggered,
    // so neither this nor the connection below toggles the splitter again.
    m_lotDetails->setChecked(splitter->inspectorShown());
    // Dragging the inspector shut turns it off too.
    connect(splitter, &InspectorSplitter::inspectorShownChanged, m_lotDetails, &QAction::setChecked);
}
