#include "Quillmarsh/shell/UndoKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace {

// Whether the text field `widget` has typing of its own to undo (or redo);
// none when it is no text field the keys would reach.
std::optional<bool> ownHistory(QWidget* widget, bool undo)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        widget = spin->findChild<QLineEdit*>();
    else if (auto* picker = qobject_cast<QComboBox*>(widget))
        widget = picker->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->isReadOnly() ? std::nullopt : std::optional(undo ? line->isUndoAvailable() : line->isRedoAvailable());
    const QTextDocument* document = nullptr;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget); plain && !plain->isReadOnly())
        document = plain->document();
    else if (auto* rich = qobject_cast<QTextEdit*>(widget); rich && !rich->isReadOnly())
        document = rich->document();
    if (!document)
        return std::nullopt;
    return document->isUndoRedoEnabled() && (undo ? document->isUndoAvailable() : document->isRedoAvailable());
}

} // namespace

void UndoKeys::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && !application->findChild<UndoKeys*>(QString(), Qt::FindDirectChildrenOnly))
        application->installEventFilter(new UndoKeys(application));
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const bool undo = key->matches(QKeySequence::Undo) || pressed == QKeySequence(Qt::CTRL | Qt::Key_Z);
    const bool redo = key->matches(QKeySequence::Redo) || pressed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (!undo && !redo)
        return false;
    // Asked of the focused field and each of its parents in turn: none of
    // them keeps the keys from the window's shortcut.
    if (QWidget* focus = QApplication::focusWidget(); focus && ownHistory(focus, undo) == false) {
        key->ignore();
        return true;
    }
    return false;
}
