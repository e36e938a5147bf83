#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <QtTest>

// Types over the whole text of a line edit, text editor or spin box, as a
// user who selects it all and types does; an empty text deletes it. Text
// beyond Latin-1 arrives whole, as an input method hands it over.
template <typename Field>
void retype(Field* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (QString::fromLatin1(text.toLatin1()) == text) {
        QTest::keyClicks(field, text);
    } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &press);
    }
}

// Types `text` into the focused `widget` key by key, whatever its letters:
// QTest's own key clicks take ASCII only. A line feed is the Return key.
inline void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
