#pragma once

#include "Quillmarsh/shell/Chip.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStringList>

// A picker's choices in order.
inline QStringList itemsOf(const QComboBox* picker)
{
    QStringList items;
    for (int i = 0; i < picker->count(); ++i)
        items << picker->itemText(i);
    return items;
}

// The text of every item of `menu`, separators as "-".
inline QStringList itemsOf(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

inline QAction* itemNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// What each chip says, in order.
inline QStringList textsOf(const QList<Chip*>& chips)
{
    QStringList texts;
    for (const Chip* chip : chips)
        texts << chip->text();
    return texts;
}
