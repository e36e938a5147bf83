#pragma once

#include "Quillmarsh/model/WindowOpener.h"

#include <QStringList>

// Notes every window asked for; opens nothing.
class FakeWindows final : public WindowOpener
{
public:
    QStringList opened;

    bool open(const QString& id) override
    {
        opened << id;
        return true;
    }
    qsizetype count(const QString& id) const { return opened.count(id); }
};
