/*
 * Turns a lot's outcome into a chip's text, symbol and tint. The static content() makes that
 * choice without a widget; the constructor and both setters pass its result to show(), which keeps
 * a copy and updates the base chip. The outcome is kept too, so new wording can be applied without
 * the lot.
 */
#include "Quillmarsh/shell/ResultChip.h"

#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Style.h"

#include "QuillmarshKit/ledger/Money.h"

ResultChip::Content ResultChip::content(const Outcome& outcome, const Wording& wording)
{
    const QString label = wording.label ? wording.label(outcome) : QString();
    // Called just for sold and bought-back lots, so the other outcomes never put a price in the
    // text.
    const auto withHammer = [&] { return label + u' ' + Money::format(outcome.hammer, wording.currency, wording.locale); };
    switch (outcome.kind) {
    case Outcome::Kind::sold: return {withHammer(), QStringLiteral("checkmark.circle.fill"), Palette::green()};
    case Outcome::Kind::boughtBack:
        return {withHammer(), QStringLiteral("arrow.uturn.backward.circle"), Palette::blue()};
    case Outcome::Kind::passed:
        // The symbol alone tells a lot passed below its reserve from other passed lots; label and
        // tint are chosen the same way.
        return {label, outcome.belowReserve ? QStringLiteral("arrow.down.to.line") : QStringLiteral("minus.circle"),
                Palette::amber()};
    case Outcome::Kind::pending: return {label, QStringLiteral("clock"), Style::secondary()};
    case Outcome::Kind::withdrawn: return {label, QStringLiteral("xmark.circle"), Palette::amber()};
    }
    return {label, QStringLiteral("clock"), Style::secondary()};
}

ResultChip::ResultChip(const Lot& lot, const Wording& wording, QWidget* parent)
    : Chip(QString(), std::nullopt, QColor(), parent)
    , m_wording(wording)
    , m_outcome(Engine::outcome(lot))
{
    show(content(m_outcome, m_wording));
}

void ResultChip::setLot(const Lot& lot)
{
    const Outcome outcome = Engine::outcome(lot);
    // A lot edited without a change to its outcome leaves the chip untouched.
    if (outcome == m_outcome)
        return;
    m_outcome = outcome;
    show(content(m_outcome, m_wording));
}

void ResultChip::setWording(const Wording& wording)
{
    // No comparison here: the wording holds a function whose label can differ with the language,
    // so the text is made again.
    m_wording = wording;
    show(content(m_outcome, m_wording));
}

void ResultChip::show(const Content& content)
{
    m_content = content;
    setText(content.text);
    setSymbol(content.symbol);
    setTint(content.tint);
}
