#pragma once

#include "Quillmarsh/shell/Chip.h"

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QColor>
#include <QLocale>
#include <QString>

// The chip that states one lot's result: the outcome's label, followed for a
// sold or bought-back lot by the hammer price as currency, with a symbol and
// a tint per outcome (a passed lot never shows its high bid). The lot table,
// the lot editor and the consignor and unsold screens share it; the caller
// hands over the wording, so the chip needs no model.
class ResultChip : public Chip
{
    Q_OBJECT

public:
    struct Wording
    {
        QString (*label)(const Outcome& outcome) = nullptr; // the outcome's label in the current language
        QString currency;                                   // the house currency code
        QLocale locale;
    };

    // What the chip shows.
    struct Content
    {
        QString text;
        QString symbol;
        QColor tint;

        friend bool operator==(const Content&, const Content&) = default;
    };

    static Content content(const Outcome& outcome, const Wording& wording);
    static Content content(const Lot& lot, const Wording& wording) { return content(Engine::outcome(lot), wording); }

    ResultChip(const Lot& lot, const Wording& wording, QWidget* parent = nullptr);

    // The lot as it stands now, or new wording (another currency).
    void setLot(const Lot& lot);
    void setWording(const Wording& wording);

    const Content& shown() const { return m_content; }

private:
    void show(const Content& content);

    Wording m_wording;
    Outcome m_outcome;
    Content m_content;
};
