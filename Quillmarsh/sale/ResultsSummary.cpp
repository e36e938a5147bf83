/*
 * Formats the results of one sale and shows them on four cards. ResultsSummary::make() turns the
 * library's summary into finished strings; the strip keeps the last set in m_shown. A change in
 * the model only invalidates the ViewRefresh, and refresh() later makes a new set and updates the
 * cards if it differs.
 */
#include "Quillmarsh/sale/ResultsSummary.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/SummaryCard.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Icu.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QHBoxLayout>

#include <unicode/numberformatter.h>

namespace {

// A share as a percentage without decimals, the locale's way ("67%").
QString wholePercent(double share, const QLocale& locale)
{
    using namespace icu::number;
    // ICU calls do nothing once the status holds an error, so one check after the whole chain is
    // enough.
    UErrorCode status = U_ZERO_ERROR;
    // The percent unit adds the sign but doesn't multiply, hence the scale of ten to the second:
    // 0.667 becomes 66.7 and then 67%. Halves go up where ICU's default rounds them to even, so
    // 0.625 gives 63% and not 62%.
    const icu::UnicodeString text = NumberFormatter::withLocale(Icu::locale(locale))
                                        .unit(icu::NoUnit::percent())
                                        .scale(Scale::powerOfTen(2))
                                        .precision(Precision::integer())
                                        .roundingMode(UNUM_ROUND_HALFUP)
                                        .formatDouble(share, status)
                                        .toString(status);
    // Rounds 0.625 to 63 as well, but puts a plain sign after the digits whatever the locale.
    if (U_FAILURE(status))
        return QString::number(qRound(share * 100)) + u'%';
    return Icu::toQString(text);
}

} // namespace

// Takes all figures from a single summary, so the counts and totals on the cards belong to the
// same state of the library.
ResultsSummary ResultsSummary::make(const Library& library, const QUuid& saleID, const QString& currency,
                                    const QLocale& locale)
{
    const SaleSummary summary = library.summary(saleID);
    ResultsSummary shown;
    // Plain digits without grouping: a count, not an amount.
    shown.sold = QStringLiteral("%1 / %2").arg(summary.soldCount).arg(summary.lotCount);
    shown.sellThrough = ResultsSummaryStrip::tr("Sell-through %1").arg(wholePercent(summary.sellThrough(), locale));
    shown.hammerTotal = Money::format(summary.hammerTotal, currency, locale);
    shown.premiumTotal = Money::format(summary.premiumTotal, currency, locale);
    shown.pending = QString::number(summary.pendingCount);
    shown.anyPending = summary.pendingCount > 0;
    return shown;
}

ResultsSummaryStrip::ResultsSummaryStrip(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("resultsSummary"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Made before the cards, which take their first texts from it, and kept as what the first
    // refresh() compares against.
    m_shown = ResultsSummary::make(model.library(), saleID, model.currency(), model.locale());
    m_sold = new SummaryCard(tr("Sold"), m_shown.sold, QStringLiteral("checkmark.circle"), Palette::green(),
                             m_shown.sellThrough);
    m_hammer = new SummaryCard(tr("Hammer total"), m_shown.hammerTotal, QStringLiteral("hammer"), Palette::blue());
    m_premium = new SummaryCard(tr("Buyer’s premium (paid by buyers)"), m_shown.premiumTotal,
                                QStringLiteral("person.crop.circle.badge.plus"), Style::secondary());
    m_pending = new SummaryCard(tr("No result yet"), m_shown.pending, QStringLiteral("clock"), pendingTint(m_shown));
    for (SummaryCard* card : {m_sold, m_hammer, m_premium, m_pending})
        row->addWidget(card, 0, Qt::AlignVCenter);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    // Changes are asked for by kind, not by sale, so an edit to another sale also leads here; the
    // comparison in refresh() then leaves the cards alone.
    whenChanged(model, {.house = true, .sales = true, .lots = true}, this, [this] { m_refresh->invalidate(); });
}

// Amber as long as at least one lot waits for its result, green at a count of 0.
QColor ResultsSummaryStrip::pendingTint(const ResultsSummary& summary)
{
    return summary.anyPending ? Palette::amber() : Palette::green();
}

void ResultsSummaryStrip::refresh()
{
    const ResultsSummary summary = ResultsSummary::make(m_model.library(), m_saleID, m_model.currency(),
                                                        m_model.locale());
    // Compares the finished strings, so a change that alters no visible figure doesn't touch the
    // cards.
    if (summary == m_shown)
        return;
    m_shown = summary;
    m_sold->setValue(summary.sold);
    m_sold->setDetail(summary.sellThrough);
    m_hammer->setValue(summary.hammerTotal);
    m_premium->setValue(summary.premiumTotal);
    m_pending->setValue(summary.pending);
    // The tint depends on the count and has to follow it: when the last open lot gets its result,
    // the card goes from amber to green. The other cards keep the colour they were made with.
    m_pending->setTint(pendingTint(summary));
}
