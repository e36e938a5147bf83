/*
 * Keeps a stack of pages in step with the selection: a standing note for no lot, a counted note
 * for several, and an editor for a single lot that exists. Changes to the selection or to which
 * lots are present mark the ViewRefresh, and refresh() then picks the page. A new typing target
 * skips that wait and flushes at once. An editor serves one lot for its whole life, so m_editorLot
 * tells whether it can stay or must be replaced.
 */
#include "Quillmarsh/lots/LotInspector.h"

#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/ViewRefresh.h"

namespace {

// Out of the stack at once, deleted once the event that led here is done.
void discard(QStackedWidget* stack, QWidget* page)
{
    // Removing a page neither deletes it nor changes its parent, so both are done here. Deletion
    // is deferred because the call may come from inside one of the page's own signals, such as a
    // click on its delete button.
    stack->removeWidget(page);
    page->hide();
    page->setParent(nullptr);
    page->deleteLater();
}

} // namespace

LotInspector::LotInspector(ModelState& model, QWidget* parent)
    : QStackedWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("lotInspector"));
    setMinimumWidth(leastWidth);
    setMaximumWidth(mostWidth);

    m_none = new EmptyState(QStringLiteral("sidebar.right"), tr("No Lot Selected"),
                            tr("Choose a lot to edit its details, photos and result."));
    m_none->setObjectName(QStringLiteral("noLotSelected"));
    addWidget(m_none);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    connect(&model, &ModelState::selectedLotsChanged, m_refresh, &ViewRefresh::invalidate);
    connect(&model, &ModelState::typingTargetChanged, this, [this] {
        const std::optional<QUuid> target = m_model.typingTarget();
        // Acts only when the target is the sole selected lot. With a wider or different selection,
        // refresh() would not show that lot's editor.
        if (!target || m_model.selectedLots() != QSet<QUuid>{*target})
            return;
        // Comes before the flush so that a listener can open the pane first: the editor moves the
        // focus to the title from its showEvent(), which needs a visible pane.
        emit showingWanted();
        // Now, not at the next turn: the keys typed next go to the new lot.
        m_refresh->flush();
    });
    // Only whether the selected lot exists matters here; the editor
    // follows its own lot.
    whenChanged(model, {.lotsPresent = true}, this, [this] { m_refresh->invalidate(); });
}

QSize LotInspector::sizeHint() const { return {idealWidth, QStackedWidget::sizeHint().height()}; }

std::optional<QUuid> LotInspector::editedLot() const
{
    if (m_editor && currentWidget() == m_editor)
        return m_editorLot;
    return std::nullopt;
}

void LotInspector::refresh()
{
    const QSet<QUuid>& selected = m_model.selectedLots();
    if (selected.size() > 1) {
        // The note depends only on the count. Going from 3 lots to 4 builds a new one; swapping
        // one lot of 3 for another keeps it.
        if (!m_several || m_severalCount != selected.size()) {
            auto* note = new EmptyState(QStringLiteral("square.stack"),
                                        tr("%n lots selected", nullptr, int(selected.size())),
                                        tr("Right-click to move them to a sale, change their consignor or delete them."));
            note->setObjectName(QStringLiteral("lotsSelected"));
            addWidget(note);
            if (m_several)
                discard(this, m_several);
            m_several = note;
            m_severalCount = selected.size();
        }
        showNote(m_several);
        return;
    }

    const std::optional<QUuid> single = selected.size() == 1 ? std::optional(*selected.begin()) : std::nullopt;
    // The selection can still hold a lot that the library no longer has; it gets the same note as
    // an empty selection.
    if (!single || !m_model.library().lot(single)) {
        showNote(m_none);
        return;
    }
    // The same lot keeps its editor, and with it the focus, cursor and scroll position.
    if (!m_editor || m_editorLot != *single) {
        auto* editor = new LotEditor(m_model, *single);
        addWidget(editor);
        if (m_editor)
            discard(this, m_editor);
        m_editor = editor;
        m_editorLot = *single;
    }
    setCurrentWidget(m_editor);
}

void LotInspector::showNote(EmptyState* note)
{
    // The note becomes the current page before the editor is removed, so the stack does not have
    // to choose a replacement page itself.
    setCurrentWidget(note);
    // An editor kept behind a note would go on following its lot for nothing.
    if (m_editor) {
        discard(this, m_editor);
        m_editor = nullptr;
        m_editorLot = {};
    }
}
