#pragma once

#include "testsupport/widgets/Items.h"
#include "testsupport/widgets/ScreenTestSupport.h"

#include <QDialog>
#include <QUndoStack>

// What a sheet may not touch until its confirming button: the library and
// the undo history as they stood when it opened.
struct Untouched
{
    const AppRig& rig;
    Library library = rig.model->library();
    int steps = rig.undo.count();
    int index = rig.undo.index();

    bool stillSo() const
    {
        return rig.model->library() == library && rig.undo.count() == steps && rig.undo.index() == index;
    }
};

// Shows the sheet as the main window would, on screen and ready for keys.
inline bool present(QDialog& sheet)
{
    sheet.show();
    sheet.activateWindow();
    return QTest::qWaitForWindowExposed(&sheet);
}

// Escape on the sheet: closed, nothing kept.
inline bool escaped(QDialog& sheet)
{
    QTest::keyClick(&sheet, Qt::Key_Escape);
    return !sheet.isVisible() && sheet.result() == QDialog::Rejected;
}

inline QString testFile(const char* name) { return QStringLiteral(SHEETS_TESTDATA "/") + QLatin1String(name); }
