#include "Quillmarsh/sale/ResultsSummary.h"

#include "Quillmarsh/model/AppModel.h"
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
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = NumberFormatter::withLocale(Icu::locale(locale))
                                        .unit(icu::NoUnit::percent())
                                        .scale(Scale::powerOfTen(2))
                                        .precision(Precision::integer())
                                        .roundingMode(UNUM_ROUND_HALFUP)
                                        .formatDouble(share, status)
                                        .toString(status);
    if (U_FAILURE(status))
        return QString::number(qRound(share * 100)) + u'%';
    return Icu::toQString(text);
}

} // namespace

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

ResultsSummaryStrip::ResultsSummaryStrip(AppModel& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("resultsSummary"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    connect(&model, &AppModel::recordsChanged, this, [this](const LibraryChange& change) {
        if (change.replaced || !change.lots.isEmpty() || !change.sales.isEmpty() || change.houseAndDefaults)
            m_refresh->invalidate();
    });
    refresh();
}

void ResultsSummaryStrip::refresh()
{
    const ResultsSummary summary = ResultsSummary::make(m_model.library(), m_saleID, m_model.currency(),
                                                        m_model.locale());
    if (summary == m_shown && layout()->count() > 0)
        return;
    m_shown = summary;
    // Four small cards: made anew, tints and all, rather than patched.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->addWidget(new SummaryCard(tr("Sold"), summary.sold, QStringLiteral("checkmark.circle"), Palette::green(),
                                   summary.sellThrough));
    row->addWidget(new SummaryCard(tr("Hammer total"), summary.hammerTotal, QStringLiteral("hammer"), Palette::blue()));
    row->addWidget(new SummaryCard(tr("Buyer’s premium (paid by buyers)"), summary.premiumTotal,
                                   QStringLiteral("person.crop.circle.badge.plus"), Style::secondary()));
    row->addWidget(new SummaryCard(tr("No result yet"), summary.pending, QStringLiteral("clock"),
                                   summary.anyPending ? Palette::amber() : Palette::green()));
}
