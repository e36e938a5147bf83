#pragma once

#include "QuillmarshKit/ledger/ExportTemplate.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class ModelState;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class StyledText;
class TemplateEditor;

// A two-way binding to one field of one column of a template editor's
// working copy, found by the column's id at every read and write: a row
// keeps addressing its column while others are added, moved or removed,
// and a row whose column is gone reads the fallback and writes nothing.
template <typename T>
class ColumnBinding
{
public:
    // The field of the first column with the id, else the fallback.
    T get() const;
    // Into the first column with the id, the working copy then replaced
    // (and saved); nothing when no column has the id.
    void set(const T& value) const;

    QUuid columnID() const { return m_id; }

private:
    friend class TemplateEditor;
    ColumnBinding(TemplateEditor* editor, const QUuid& id, T ExportColumn::*field, T fallback)
        : m_editor(editor), m_id(id), m_field(field), m_fallback(std::move(fallback))
    {
    }

    TemplateEditor* m_editor;
    QUuid m_id;
    T ExportColumn::*m_field;
    T m_fallback;
};

// The right side of the templates sheet: one template's name, separator,
// line breaks and columns, edited on a working copy that is stored in the
// library at every change (no undo step) when it is the user's own. A
// built-in template is shown locked and can only be duplicated.
class TemplateEditor : public QWidget
{
    Q_OBJECT

public:
    // `select` makes the list choose a template (the copy a duplicate made).
    TemplateEditor(const ExportTemplate& stored, std::function<void(const QUuid&)> select, ModelState& model,
                   QWidget* parent = nullptr);

    const ExportTemplate& workingCopy() const { return m_template; }
    // Replaces the working copy; a changed copy of the user's own template is stored.
    void setWorkingCopy(const ExportTemplate& copy);
    // The stored template changed under the editor (an undo, a restore): the
    // working copy starts from it again, without storing anything.
    void reload(const ExportTemplate& stored);
    bool isLocked() const { return m_template.platform != ExportTemplate::Platform::custom; }

    template <typename T>
    ColumnBinding<T> columnBinding(const QUuid& columnID, T ExportColumn::*field, T fallback)
    {
        return ColumnBinding<T>(this, columnID, field, std::move(fallback));
    }

    // Line breaks are written as a text exactly when the template has one.
    bool lineBreaks() const { return m_template.lineBreak.has_value(); }
    void setLineBreaks(bool on);
    void addColumn();
    void moveColumn(const QUuid& columnID, int step);
    void removeColumn(const QUuid& columnID);
    void duplicate();
    void deleteTemplate();

    QLineEdit* nameField() const { return m_name; }
    QPushButton* duplicateButton() const { return m_duplicate; }
    QPushButton* deleteButton() const { return m_delete; }
    QWidget* lockNotice() const { return m_lockNotice; }
    QComboBox* separatorPicker() const { return m_separator; }
    QCheckBox* lineBreakToggle() const { return m_lineBreak; }
    QTableWidget* table() const { return m_table; }
    QPushButton* addColumnButton() const { return m_addColumn; }
    StyledText* columnCount() const { return m_count; }

    enum TableColumn { headerColumn, holdsColumn, photoColumn, maxLengthColumn, requiredColumn, buttonsColumn };

private:
    QList<QUuid> columnIDs() const;
    void showWorkingCopy();
    void rebuildRows();
    void makeRow(int row, const QUuid& columnID);
    void showRow(int row);

    ExportTemplate m_template;
    std::function<void(const QUuid&)> m_select;
    ModelState& m_model;
    bool m_deleted = false;
    QList<QUuid> m_shownColumns;

    QLineEdit* m_name;
    QPushButton* m_duplicate;
    QPushButton* m_delete;
    QWidget* m_lockNotice;
    QWidget* m_separatorRow;
    QComboBox* m_separator;
    QCheckBox* m_lineBreak;
    QTableWidget* m_table;
    QPushButton* m_addColumn;
    StyledText* m_count;
};

template <typename T>
T ColumnBinding<T>::get() const
{
    for (const ExportColumn& column : m_editor->workingCopy().columns)
        if (column.id == m_id)
            return column.*m_field;
    return m_fallback;
}

template <typename T>
void ColumnBinding<T>::set(const T& value) const
{
    ExportTemplate copy = m_editor->workingCopy();
    for (ExportColumn& column : copy.columns)
        if (column.id == m_id) {
            column.*m_field = value;
            m_editor->setWorkingCopy(copy);
            return;
        }
}
