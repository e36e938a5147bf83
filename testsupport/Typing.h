#pragma once

#include <QLineEdit>
#include <QString>
#include <QtTest>

// Types over the whole text, as a user who selects it all and types does;
// an empty text deletes it.
inline void retype(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}
