#pragma once

#include <QStackedWidget>
#include <QUuid>

#include <optional>

class ModelState;
class EmptyState;
class LotEditor;
class ViewRefresh;

// The inspector pane beside a lot table: the lot editor while exactly one
// existing lot is selected, otherwise a short note for no lot or several.
// Selecting another lot builds a fresh editor.
class LotInspector : public QStackedWidget
{
    Q_OBJECT

public:
    static constexpr int leastWidth = 320;
    static constexpr int idealWidth = 380;
    static constexpr int mostWidth = 520;

    explicit LotInspector(ModelState& model, QWidget* parent = nullptr);

    // The lot in the editor; none while a note is shown.
    std::optional<QUuid> editedLot() const;
    LotEditor* editor() const { return m_editor; }

    QSize sizeHint() const override;

signals:
    // A lot just made waits for its title here: the pane must be on show.
    void showingWanted();

private:
    void refresh();
    void showNote(EmptyState* note);

    ModelState& m_model;
    ViewRefresh* m_refresh = nullptr;
    EmptyState* m_none = nullptr;
    EmptyState* m_several = nullptr;
    qsizetype m_severalCount = 0;
    LotEditor* m_editor = nullptr;
    QUuid m_editorLot;
};
