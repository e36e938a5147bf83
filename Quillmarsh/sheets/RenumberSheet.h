#pragma once

#include <QDialog>
#include <QString>
#include <QUuid>

class ModelState;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StyledText;
class ViewRefresh;

// Numbers every lot of one sale again, in lot-number order, from a start
// with a step and a prefix, as one step; the first numbers are previewed.
class RenumberSheet : public QDialog
{
    Q_OBJECT

public:
    RenumberSheet(const QUuid& saleID, ModelState& model, QWidget* parent = nullptr);

    // The first numbers (at most four) joined by ", ", then ", …" when there are five or more lots.
    static QString previewText(qsizetype count, qint64 start, qint64 step, const QString& prefix);

    QSpinBox* startField() const { return m_start; }
    QSpinBox* stepField() const { return m_step; }
    QLineEdit* prefixField() const { return m_prefix; }
    StyledText* explanation() const { return m_explanation; }
    StyledText* preview() const { return m_preview; }
    QPushButton* renumberButton() const { return m_renumber; }

    static constexpr int fixedWidth = 460;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void renumber();

    QUuid m_saleID;
    ModelState& m_model;
    qsizetype m_count = 0;
    StyledText* m_explanation;
    QSpinBox* m_start;
    QSpinBox* m_step;
    QLineEdit* m_prefix;
    StyledText* m_preview;
    QPushButton* m_renumber;
    ViewRefresh* m_refresh;
};
