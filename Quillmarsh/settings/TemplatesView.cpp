/*
 * Shows the export templates as a two-part list beside an editor, with m_selection as the one
 * record of which template is chosen. A click in the list, the New Template button and the
 * callback given to the editor all go through select(), which stores the id and calls refresh().
 * That brings the list and then the detail pane up to date with the model, and a change to the
 * model's templates leads to the same refresh through ViewRefresh.
 */
#include "Quillmarsh/settings/TemplatesView.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/TemplateActions.h"
#include "Quillmarsh/settings/TemplateEditor.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/SheetParts.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data that holds a template's id. Headings and the hint row have none, so reading it there
// as a QUuid gives the null id.
constexpr int idRole = Qt::UserRole;

// Headings are enabled, so their text isn't greyed out, but they lack the selectable flag and
// can't become the chosen template.
QTreeWidgetItem* sectionItem(const QString& title)
{
    auto* item = new QTreeWidgetItem({title});
    item->setFlags(Qt::ItemIsEnabled);
    item->setSizeHint(0, QSize(0, 26));
    item->setFont(0, Style::font(Style::TextStyle::caption, QFont::DemiBold));
    item->setForeground(0, Style::secondary());
    return item;
}

} // namespace

TemplatesView::TemplatesView(ModelState& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setWindowTitle(tr("Export Templates"));
    setFixedSize(fixedSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* main = new QHBoxLayout;
    main->setSpacing(0);
    m_list = new QTreeWidget;
    m_list->setAccessibleName(tr("Templates"));
    m_list->setFixedWidth(220);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setIndentation(8);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(14, 14));
    m_list->setUniformRowHeights(false);
    // Both headings are made once and stay in the tree; showList() only swaps their children, so
    // these two pointers remain valid for as long as the list does.
    m_builtIn = sectionItem(tr("Built in"));
    m_yours = sectionItem(tr("Yours"));
    m_list->addTopLevelItems({m_builtIn, m_yours});
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Set while showList() changes the rows, because Qt emits this signal synchronously and
        // select() would rebuild the list from inside its own rebuild.
        if (m_showingSelection)
            return;
        const QList<QTreeWidgetItem*> chosen = m_list->selectedItems();
        if (!chosen.isEmpty())
            select(chosen.first()->data(0, idRole).toUuid());
    });
    main->addWidget(m_list);
    main->addWidget(SheetParts::divider(Qt::Vertical));

    // On its own widget from the start: a stacked layout shows the page it
    // is given, which without a parent would be a window of its own.
    auto* detail = new QWidget;
    m_detail = new QStackedLayout(detail);
    m_detail->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new EmptyState(QStringLiteral("tablecells"), tr("Choose a template"), QString());
    m_detail->addWidget(m_placeholder);
    main->addWidget(detail, 1);
    column->addLayout(main, 1);
    column->addWidget(SheetParts::divider());

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    bar->setSpacing(12);
    m_new = SheetParts::plainButton(tr("New Template"), [this] { newTemplate(); });
    bar->addWidget(m_new);
    StyledText* hint = GroupedForm::caption(tr("HiBid, Invaluable or another platform: start from Generic and change "
                                              "the headers to match the upload sheet they give you."));
    hint->setMaxLines(2);
    bar->addWidget(hint, 1);
    m_done = SheetParts::defaultButton(tr("Done"), [this] { accept(); });
    bar->addWidget(m_done);
    column->addLayout(bar);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(m_model, {.templates = true}, this, [this] { m_refresh->invalidate(); });
    // The sheet opens on the template the export uses.
    m_selection = m_model.settings().exportTemplate;
    refresh();
}

// The id is stored without a lookup. If it is empty or no template has it, no row is chosen and
// the placeholder shows; because the id is kept, a template that comes back with it is chosen
// again at the next refresh.
void TemplatesView::select(const std::optional<QUuid>& id)
{
    m_selection = id;
    refresh();
}

void TemplatesView::newTemplate()
{
    const ExportTemplate made = ExportTemplate::generic().duplicated(tr("New template"));
    // Saved before it is selected: showDetail() looks the id up in the library and would show the
    // placeholder for one not stored yet.
    TemplateActions(m_model).saveTemplate(made);
    select(made.id);
}

void TemplatesView::refresh()
{
    showList();
    showDetail();
}

void TemplatesView::showList()
{
    const auto rowsOf = [](const std::vector<ExportTemplate>& templates, bool builtIn) {
        QList<QTreeWidgetItem*> rows;
        for (const ExportTemplate& stored : templates) {
            // Built-in names are shown as stored; an own template may have none.
            const QString name =
                builtIn || !stored.name.isEmpty() ? stored.name : TemplatesView::tr("Untitled template");
            auto* row = new QTreeWidgetItem({name});
            row->setData(0, idRole, stored.id);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (builtIn)
                row->setIcon(0, QIcon(Symbols::pixmap(QStringLiteral("lock"), 14, Style::secondary(), 2)));
            rows << row;
        }
        return rows;
    };
    // Text, id and flags together decide whether a row counts as unchanged, so a renamed template
    // causes its section to be refilled even though its id is the same.
    const auto same = [](QTreeWidgetItem* section, const QList<QTreeWidgetItem*>& rows) {
        if (section->childCount() != rows.size())
            return false;
        for (int i = 0; i < rows.size(); ++i)
            if (section->child(i)->text(0) != rows[i]->text(0)
                || section->child(i)->data(0, idRole) != rows[i]->data(0, idRole)
                || section->child(i)->flags() != rows[i]->flags())
                return false;
        return true;
    };
    // Takes charge of the rows it is given: they are deleted when the section already shows the
    // same, otherwise the old children are deleted and these are handed to the section. Keeping
    // equal rows also keeps the hint's item widget.
    const auto show = [&](QTreeWidgetItem* section, QList<QTreeWidgetItem*> rows) {
        if (same(section, rows)) {
            qDeleteAll(rows);
            return;
        }
        qDeleteAll(section->takeChildren());
        section->addChildren(rows);
    };

    m_showingSelection = true;
    show(m_builtIn, rowsOf(ExportTemplate::builtIns(), true));
    std::vector<ExportTemplate> own(m_model.library().templates.begin(), m_model.library().templates.end());
    QList<QTreeWidgetItem*> yours = rowsOf(own, false);
    const QString hintText = tr("Duplicate a built-in template, or start a new one.");
    if (yours.isEmpty()) {
        auto* hint = new QTreeWidgetItem({hintText});
        hint->setFlags(Qt::ItemIsEnabled);
        yours << hint;
    }
    show(m_yours, yours);
    // The hint wraps in the narrow list, which an item's own text cannot.
    if (m_yours->childCount() == 1 && m_yours->child(0)->text(0) == hintText
        && !m_list->itemWidget(m_yours->child(0), 0)) {
        QTreeWidgetItem* hint = m_yours->child(0);
        StyledText* text = GroupedForm::caption(hintText);
        // With the list 220 wide and an indentation of 8 this gives 220 - 16 - 8 = 196, the width
        // at which the hint's height is measured.
        const int width = m_list->width() - 2 * m_list->indentation() - 8;
        hint->setSizeHint(0, QSize(width, text->heightForWidth(width) + 6));
        // The item keeps its text for the comparison on the next refresh, but draws it transparent
        // so it doesn't show behind the caption.
        hint->setForeground(0, Qt::transparent);
        m_list->setItemWidget(hint, 0, text);
    }
    // The sections can't be expanded by hand, so their children would stay hidden without this.
    m_list->expandAll();

    // The selectable flag is tested too, since the hint's missing id reads as a null QUuid and
    // would otherwise match a null selection.
    QTreeWidgetItem* chosen = nullptr;
    for (QTreeWidgetItem* section : {m_builtIn, m_yours})
        for (int i = 0; i < section->childCount() && !chosen; ++i)
            if (m_selection && section->child(i)->data(0, idRole).toUuid() == *m_selection
                && (section->child(i)->flags() & Qt::ItemIsSelectable))
                chosen = section->child(i);
    m_list->clearSelection();
    m_list->setCurrentItem(chosen);
    if (chosen) {
        chosen->setSelected(true);
        m_list->scrollToItem(chosen);
    }
    m_showingSelection = false;
}

// Looks up m_selection among all templates and ends in one of three ways: the placeholder, the
// present editor reloaded, or a new editor.
void TemplatesView::showDetail()
{
    std::optional<ExportTemplate> shown;
    if (m_selection)
        for (const ExportTemplate& candidate : m_model.library().allTemplates())
            if (candidate.id == *m_selection) {
                shown = candidate;
                break;
            }
    if (!shown) {
        if (m_editor) {
            m_detail->removeWidget(m_editor);
            // Deleted later, not at once, because select() can be called from the editor itself
            // and its code may still be running.
            m_editor->deleteLater();
            m_editor = nullptr;
        }
        m_detail->setCurrentWidget(m_placeholder);
        return;
    }
    // The same template keeps its editor; the library changing under it
    // (an undo, a restore) starts its working copy afresh from the library.
    if (m_editor && m_editor->workingCopy().id == shown->id) {
        m_editor->reload(*shown);
        return;
    }
    if (m_editor) {
        m_detail->removeWidget(m_editor);
        m_editor->deleteLater();
    }
    m_editor = new TemplateEditor(*shown, [this](const QUuid& id) { select(id); }, m_model);
    m_detail->addWidget(m_editor);
    m_detail->setCurrentWidget(m_editor);
}
