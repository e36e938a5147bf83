/*
 * Puts the content beside an inspector that can be hidden, with m_shown as the record of its
 * state. A request from the inspector and a drag to zero width both go through
 * setInspectorShown(), which keeps that record, the visibility and the signal in step.
 */
#include "Quillmarsh/lots/InspectorSplitter.h"

#include "Quillmarsh/lots/LotInspector.h"

#include <algorithm>

InspectorSplitter::InspectorSplitter(QWidget* content, LotInspector* inspector, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_inspector(inspector)
{
    setHandleWidth(1);
    setChildrenCollapsible(true);
    addWidget(content);
    addWidget(inspector);
    setCollapsible(0, false);
    setCollapsible(1, true);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    connect(inspector, &LotInspector::showingWanted, this, [this] { setInspectorShown(true); });
    connect(this, &QSplitter::splitterMoved, this, [this] {
        if (m_shown && sizes().value(1) == 0)
            setInspectorShown(false);
    });
}

void InspectorSplitter::setInspectorShown(bool on)
{
    const bool changed = on != m_shown;
    m_shown = on;
    m_inspector->setVisible(on);
    // An inspector dragged shut still has width 0 when made visible again, so it gets its ideal
    // width back; a width above 0 is kept.
    if (on && sizes().value(1) == 0)
        setSizes({std::max(0, width() - LotInspector::idealWidth), LotInspector::idealWidth});
    if (changed)
        emit inspectorShownChanged(on);
}
