#pragma once

#include <QUuid>
#include <QWidget>

class AppModel;

// The form of one lot in the inspector. For now an empty pane; the form
// itself comes next.
class LotEditor : public QWidget
{
    Q_OBJECT

public:
    LotEditor(AppModel& model, const QUuid& lotID, QWidget* parent = nullptr);
};
