#pragma once

#include <QDialog>
#include <QUuid>

#include <optional>

class ModelState;
class EmptyState;
class QPushButton;
class QStackedLayout;
class QTreeWidget;
class QTreeWidgetItem;
class TemplateEditor;
class ViewRefresh;

// The templates sheet: the built-in templates and the user's own in a list,
// the editor of the one chosen beside it, and "New Template", which starts
// one from the generic layout. Every edit is stored as it is made, so
// closing the sheet saves nothing.
class TemplatesView : public QDialog
{
    Q_OBJECT

public:
    explicit TemplatesView(ModelState& model, QWidget* parent = nullptr);

    std::optional<QUuid> selection() const { return m_selection; }
    // Chooses a template in the list; the editor follows.
    void select(const std::optional<QUuid>& id);
    void newTemplate();

    QTreeWidget* list() const { return m_list; }
    // The editor on show; null while the placeholder is.
    TemplateEditor* editor() const { return m_editor; }
    EmptyState* placeholder() const { return m_placeholder; }
    QPushButton* newTemplateButton() const { return m_new; }
    QPushButton* doneButton() const { return m_done; }

    static constexpr QSize fixedSize{900, 620};

private:
    void refresh();
    void showList();
    void showDetail();

    ModelState& m_model;
    std::optional<QUuid> m_selection;
    QTreeWidget* m_list;
    QTreeWidgetItem* m_builtIn;
    QTreeWidgetItem* m_yours;
    QStackedLayout* m_detail;
    EmptyState* m_placeholder;
    TemplateEditor* m_editor = nullptr;
    QPushButton* m_new;
    QPushButton* m_done;
    ViewRefresh* m_refresh;
    bool m_showingSelection = false;
};
