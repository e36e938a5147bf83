#pragma once

#include <QObject>

// Ctrl+Z and Ctrl+Shift+Z while a text field has the focus undo and redo the
// field's own typing while it has some; when it has nothing of its own to
// undo (or redo), the keys go on to the window's Undo (or Redo). One for
// every window of the application.
class UndoKeys : public QObject
{
    Q_OBJECT

public:
    // Puts the one handler on the application; later calls change nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
