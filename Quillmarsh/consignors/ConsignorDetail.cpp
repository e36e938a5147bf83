/*
 * Builds the header, the tab picker and the stacked pages for one consignor and keeps them in step
 * with the model. Header data is first boiled down to a plain value, and the widgets are touched
 * only when that value differs from the last one shown. A tab choice goes round through the model:
 * a click stores it there, and the model's signal leads to showTab, which makes the page if needed
 * and marks the segment. The tab's enum value serves as button id, page index and array index
 * alike.
 */
#include "Quillmarsh/consignors/ConsignorDetail.h"

#include "Quillmarsh/consignors/ConsignorBalance.h"
#include "Quillmarsh/consignors/ConsignorTabs.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Statements.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

ConsignorHeaderContent ConsignorHeaderContent::make(const Library& library, const QUuid& consignorID,
                                                    const QLocale& locale)
{
    const Consignor* found = library.consignor(consignorID);
    // A record with nothing but its id stands in for a missing consignor, so the lines below need
    // no null checks.
    const Consignor consignor = found ? *found : Consignor{.id = consignorID};
    const QString currency = ModelState::currency(library);

    ConsignorHeaderContent content;
    content.title = consignor.displayName();
    if (content.title.isEmpty())
        content.title = ConsignorDetail::tr("New consignor");
    content.code = consignor.code;
    content.commission = Labels::summary(consignor.terms.commission, currency, locale);
    qsizetype lots = 0;
    // Lots that still carry the id of a missing consignor are not counted; the chip then shows 0.
    if (found)
        for (const Lot& lot : library.lots)
            if (lot.consignorID == consignorID)
                ++lots;
    content.lots = ConsignorDetail::tr("%n lots", nullptr, int(lots));
    if (const std::optional<Account> account = found ? library.account(consignorID, locale) : std::nullopt) {
        // With a net of 500 and 525 paid the balance is -25: the caption reads "Owes the house"
        // and the amount is 25 without a sign. Without an account these texts stay empty and
        // hasAccount stays false.
        const Decimal balance = account->net() - account->paid();
        content.hasAccount = true;
        content.balanceCaption = ConsignorBalance::caption(balance);
        content.balance = ConsignorBalance::amountText(balance, currency, locale);
        content.owesHouse = ConsignorBalance::owesHouse(balance);
    }
    return content;
}

ConsignorDetail::ConsignorDetail(ModelState& model, const QUuid& consignorID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_consignorID(consignorID)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: name over its chips, the balance at the far end.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 14, 20, 0);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(4);
    m_title = new StyledText({}, Style::font(Style::TextStyle::title2, QFont::DemiBold));
    m_title->setMaxLines(1);
    identity->addWidget(m_title);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    const QColor secondary = Style::secondary(palette());
    m_code = new Chip({}, QStringLiteral("number"), secondary);
    m_commission = new Chip({}, QStringLiteral("percent"), Palette::accent(palette()));
    m_lots = new Chip({}, QStringLiteral("square.stack"), secondary);
    chips->addWidget(m_code);
    chips->addWidget(m_commission);
    chips->addWidget(m_lots);
    chips->addStretch();
    identity->addLayout(chips);
    header->addLayout(identity, 1);

    m_balanceBlock = new QWidget;
    auto* balance = new QVBoxLayout(m_balanceBlock);
    balance->setContentsMargins(0, 0, 0, 0);
    balance->setSpacing(2);
    m_balanceCaption = new StyledText({}, Style::font(Style::TextStyle::caption), Tone::secondary());
    m_balanceCaption->setAlignment(Qt::AlignRight);
    m_balance = new StyledText({}, Style::font(Style::TextStyle::title2, QFont::DemiBold));
    m_balance->setAlignment(Qt::AlignRight);
    balance->addWidget(m_balanceCaption);
    balance->addWidget(m_balance);
    header->addWidget(m_balanceBlock, 0, Qt::AlignTop);
    column->addLayout(header);

    // The tab picker: one segment per tab.
    auto* pickerRow = new QHBoxLayout;
    pickerRow->setContentsMargins(20, 10, 20, 10);
    auto* picker = new QWidget;
    picker->setAccessibleName(tr("Section"));
    picker->setMaximumWidth(440);
    auto* segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    // The group is exclusive, so checking one segment unchecks the one before.
    m_picker = new QButtonGroup(this);
    m_picker->setExclusive(true);
    for (ConsignorTab tab : {ConsignorTab::details, ConsignorTab::contract, ConsignorTab::lots, ConsignorTab::account}) {
        auto* segment = new QToolButton;
        segment->setText(title(tab));
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        segments->addWidget(segment);
        // The id is the tab's enum value, which lets the click handler cast it back and showTab
        // find the segment.
        m_picker->addButton(segment, int(tab));
    }
    // idClicked comes only from a click, not from setChecked, so showTab can mark a segment
    // without setting off another round through the model.
    connect(m_picker, &QButtonGroup::idClicked, this,
            [this](int id) { m_model.setConsignorTab(ConsignorTab(id)); });
    pickerRow->addWidget(picker, 1);
    pickerRow->addStretch(0);
    column->addLayout(pickerRow);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    m_pages = new QStackedWidget;
    // Every index needs a page from the start, so that a tab's enum value is also its place in the
    // stack whatever order the tabs are first opened in. The array has a fixed size, so another
    // tab needs a larger one as well as an entry in the picker's list.
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        m_pages->addWidget(new QWidget); // stands in until the tab first shows
    column->addWidget(m_pages, 1);

    m_refresh = new ViewRefresh(this, [this] { refreshHeader(); });
    // The header counts lots and sums the account, which any lot, sale or
    // payment may change.
    whenChanged(model,
                {.house = true, .sales = true, .lots = true, .payments = true, .consignorIDs = {m_consignorID}},
                m_refresh, [this] { m_refresh->invalidate(); });
    connect(&model, &ModelState::consignorTabChanged, this, &ConsignorDetail::showTab);
    // Both calls use widgets made above, so they must come last. The title is given a fallback
    // text when empty, so this first content differs from the blank m_shown and does get written
    // out.
    refreshHeader();
    showTab();
}

// Works the whole header out again and compares it with what is shown, so changes elsewhere in the
// library that leave this header alike cost no widget updates.
void ConsignorDetail::refreshHeader()
{
    const ConsignorHeaderContent content = ConsignorHeaderContent::make(m_model.library(), m_consignorID,
                                                                        m_model.locale());
    if (content == m_shown)
        return;
    m_shown = content;
    m_title->setText(content.title);
    m_code->setText(content.code);
    m_code->setVisible(!content.code.isEmpty());
    m_commission->setText(content.commission);
    m_lots->setText(content.lots);
    m_balanceBlock->setVisible(content.hasAccount);
    m_balanceCaption->setText(content.balanceCaption);
    m_balance->setText(content.balance);
    // The content keeps only the judged sign, not the balance itself, hence the tint from a bool.
    m_balance->setTone(Tone::of(ConsignorBalance::tint(content.owesHouse)));
    // Gives the block one name that joins caption and amount, as neither says enough alone.
    m_balanceBlock->setAccessibleName(content.balanceCaption + u' ' + content.balance);
}

// Runs at construction and whenever the model reports another tab. The page is made on its first
// showing and reused after that.
void ConsignorDetail::showTab()
{
    const ConsignorTab tab = m_model.consignorTab();
    const std::size_t index = std::size_t(tab);
    if (!m_tabs[index]) {
        m_tabs[index] = ConsignorTabs::make(tab, m_model, m_consignorID);
        QWidget* standIn = m_pages->widget(int(index));
        m_pages->insertWidget(int(index), m_tabs[index]);
        m_pages->removeWidget(standIn);
        delete standIn;
    }
    // Set after the swap, because inserting or removing a page may shift the stack's current
    // index.
    m_pages->setCurrentIndex(int(index));
    // Needed when the tab was changed by something other than a click here, and for the first
    // showing.
    if (QAbstractButton* segment = m_picker->button(int(tab)))
        segment->setChecked(true);
}
