#pragma once

#include <QSplitter>

class LotInspector;

// A lot list beside the lot inspector. The inspector can be turned off and
// on; dragging it shut turns it off too, and turning it on brings it back
// at its ideal width.
class InspectorSplitter : public QSplitter
{
    Q_OBJECT

public:
    InspectorSplitter(QWidget* content, LotInspector* inspector, QWidget* parent = nullptr);

    bool inspectorShown() const { return m_shown; }
    void setInspectorShown(bool on);

signals:
    void inspectorShownChanged(bool on);

private:
    LotInspector* m_inspector;
    bool m_shown = true;
};
