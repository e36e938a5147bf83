/*
 * Works out what an export of one sale would contain and shows it as a template picker, a
 * pre-flight report and export buttons. A change in the model or the settings invalidates
 * m_refresh, whose callback is rebuild(). That makes a fresh ExportContent, compares it with
 * m_shown and, if they differ, passes it to the show methods before storing it. A template picked
 * by the user is written to the model's settings rather than straight to the other widgets. The
 * constructor only builds the widgets, so counts, texts and rows are filled in by the first
 * rebuild().
 */
#include "Quillmarsh/sale/ExportTab.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/ScrollPage.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ExportContent ExportContent::make(const Library& library, const AppSettings& settings, const QUuid& saleID,
                                  const QLocale& locale)
{
    ExportContent content;
    const QList<ExportTemplate> all = library.allTemplates();
    // The stored choice stays as it is when it names no template; the
    // picker shows the one in use instead.
    const ExportTemplate inUse = settings.exportTemplateIn(library);
    // The picker's order is the order of this list, and chosen is an index into it. It stays 0 if
    // no entry has the ID in use; the name, description and columns below come from inUse itself
    // and do not depend on the match.
    for (qsizetype i = 0; i < all.size(); ++i) {
        content.templates.append({all[i].id, all[i].name});
        if (all[i].id == inUse.id)
            content.chosen = i;
    }
    content.templateName = inUse.name;
    content.description = platformDescription(inUse.platform);
    content.columnSummary = columnSummaryOf(inUse);

    // The report is made for the template in use, so picking another template can change the
    // findings and counts though no lot has changed.
    const CatalogExport report = ImportExportActions::buildCatalogExport(library, saleID, inUse, locale);
    content.lotCount = report.lotCount;
    // The conditional selects one of the two counters and ++ raises that one, so a severity other
    // than error counts as a warning. The loop runs over all issues, so the counts also include
    // those beyond the listing limit.
    for (const ExportIssue& issue : report.issues)
        ++(issue.severity == ExportIssue::Severity::error ? content.errorCount : content.warningCount);
    content.photoCount = report.photoFiles.size();
    // Issues are taken in the report's order, without sorting. A report of 230 issues gives 200
    // findings and a moreFindings of 30; one of 12 gives 12 and 0. The limit also bounds how many
    // row widgets the tab creates.
    const qsizetype listed = std::min(report.issues.size(), findingLimit);
    content.findings.reserve(listed);
    for (qsizetype i = 0; i < listed; ++i)
        content.findings.append(ExportFinding::make(report.issues[i]));
    content.moreFindings = report.issues.size() - listed;
    return content;
}

QString ExportContent::platformDescription(ExportTemplate::Platform platform)
{
    switch (platform) {
    case ExportTemplate::Platform::liveAuctioneers:
        return ExportTab::tr("Built from LiveAuctioneers’ published “Catalog Text Format” guide (version 3.3, "
                             "September 2018): 10-character lot numbers, 49-character titles, start price at or below "
                             "the low estimate, <br> for line breaks. Check it against the current template in your "
                             "LiveAuctioneers seller account before your first upload.");
    case ExportTemplate::Platform::proxibid:
        return ExportTab::tr("From Proxibid’s help article on catalog uploads: lot number, title up to 100 characters, "
                             "description up to 5,000; photos are uploaded separately. Confirm the header names in "
                             "AuctionBuilder before your first upload.");
    case ExportTemplate::Platform::generic:
        return ExportTab::tr("Every lot detail with plain headers, for spreadsheets or any platform that maps columns "
                             "on import.");
    case ExportTemplate::Platform::custom:
        return ExportTab::tr("Your own template. Use it for platforms whose upload sheet you have in hand.");
    }
    // Reached only by a value that matches none of the cases; the description is then empty.
    return {};
}

QString ExportContent::columnSummaryOf(const ExportTemplate& exportTemplate)
{
    constexpr std::size_t shown = 8;
    QStringList headers;
    for (std::size_t i = 0; i < std::min(shown, exportTemplate.columns.size()); ++i)
        headers << exportTemplate.columns[i].header;
    QString list = headers.join(QStringLiteral(", "));
    // With 16 columns the first eight headers are joined and the ellipsis directly follows the
    // eighth; with exactly eight there is no ellipsis.
    if (exportTemplate.columns.size() > shown)
        list += u'…';
    // %n is the count of all columns, not of the headers listed. tr() fills it in first, then
    // arg() puts the list in place of %1.
    return ExportTab::tr("%n columns: %1", nullptr, int(exportTemplate.columns.size())).arg(list);
}

ExportTab::ExportTab(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    // The model is held by reference and used by the button and picker handlers, so it must
    // outlive the tab.
    setObjectName(QStringLiteral("exportTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("exportScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With the bar always present, the width left for the page does not change when the findings
    // outgrow the view.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new ScrollPage;
    page->setAutoFillBackground(false);
    m_page = new QVBoxLayout(page);
    m_page->setContentsMargins(16, 16, 16, 16);
    m_page->setSpacing(14);
    m_page->addWidget(makeTemplateCard());
    // The content must exist before setPreflightSymbol() wraps it in a card. That call must also
    // stay between the template card and the buttons, because the first card is appended to the
    // end of m_page. The symbol must not be empty: m_preflightSymbol starts empty, and an equal
    // symbol returns without making a card.
    m_preflightContent = makePreflightContent();
    setPreflightSymbol(QStringLiteral("checkmark.seal"));
    m_page->addWidget(makeButtons());
    m_note = new StyledText(tr("Fix the problems marked in red to export. Warnings don’t stop the export."),
                            Style::font(Style::TextStyle::callout), Tone::secondary());
    m_note->setObjectName(QStringLiteral("errorNote"));
    m_page->addWidget(m_note);
    m_page->addStretch(1);
    scroll->setWidget(page);
    layout->addWidget(scroll);

    // Created before the subscriptions below, because their handlers use it.
    m_refresh = new ViewRefresh(this, [this] { rebuild(); });
    // The checks read the sale's lots with their consignors and the
    // templates; the choice of template is a preference.
    whenChanged(model, {.consignors = true, .sales = true, .lots = true, .templates = true}, this,
                [this] { m_refresh->invalidate(); });
    connect(&model, &ModelState::settingsChanged, m_refresh, &ViewRefresh::invalidate);
}

QWidget* ExportTab::makeTemplateCard()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* title = new QLabel(tr("Template"));
    row->addWidget(title);
    m_picker = new QComboBox;
    m_picker->setObjectName(QStringLiteral("template"));
    m_picker->setAccessibleName(tr("Template"));
    m_picker->setMaximumWidth(320);
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    title->setBuddy(m_picker);
    // Only the user's own choice is stored, never the fallback shown.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        // QComboBox emits activated for a user's choice but not for setCurrentIndex(), so
        // showTemplates() can move the picker without writing settings. The index is checked
        // against m_shown.templates, the list the items were filled from.
        if (index < 0 || index >= m_shown.templates.size())
            return;
        // The settings are copied, changed in one field and set as a whole, which carries the
        // other preferences over as they are.
        AppSettings settings = m_model.settings();
        settings.exportTemplate = m_shown.templates[index].first;
        m_model.setSettings(settings);
    });
    row->addWidget(m_picker);
    m_editTemplates = Buttons::standard(tr("Edit Templates…"), [this] { m_model.setSheet(Sheet::templates()); });
    m_editTemplates->setObjectName(QStringLiteral("editTemplates"));
    row->addWidget(m_editTemplates);
    row->addStretch(1);
    column->addLayout(row);

    m_description = new StyledText({}, Style::font(Style::TextStyle::callout), Tone::secondary());
    m_description->setObjectName(QStringLiteral("description"));
    column->addWidget(m_description);
    m_columns = new StyledText({}, Style::font(Style::TextStyle::caption), Tone::secondary());
    m_columns->setObjectName(QStringLiteral("columns"));
    m_columns->setMaxLines(2);
    column->addWidget(m_columns);

    auto* card = new Card(tr("Platform template"), QStringLiteral("tablecells"), std::nullopt, content);
    card->setObjectName(QStringLiteral("templateCard"));
    return card;
}

QWidget* ExportTab::makePreflightContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // showFindings() reaches the chips by position, so this order must match its indexes: 0 lots,
    // 1 to fix, 2 warnings, 3 photos. The tints of 1 and 2 are only starting values, set again
    // with each new report.
    const std::pair<const char*, QColor> kinds[] = {{"number", Style::secondary()},
                                                    {"xmark.octagon", Palette::green()},
                                                    {"exclamationmark.triangle", Palette::green()},
                                                    {"photo", Style::secondary()}};
    for (const auto& [symbol, tint] : kinds) {
        auto* chip = new Chip({}, QString::fromLatin1(symbol), tint);
        chips->addWidget(chip, 0, Qt::AlignVCenter);
        m_chips << chip;
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_findingList = new QWidget;
    m_findingList->setObjectName(QStringLiteral("findings"));
    m_findingLayout = new QVBoxLayout(m_findingList);
    m_findingLayout->setContentsMargins(0, 0, 0, 0);
    m_findingLayout->setSpacing(0);
    column->addWidget(m_findingList);
    m_more = new StyledText({}, Style::font(Style::TextStyle::callout), Tone::secondary());
    m_more->setObjectName(QStringLiteral("more"));
    m_more->setContentsMargins(0, 6, 0, 0);
    column->addWidget(m_more);

    m_allClear = new QWidget;
    m_allClear->setObjectName(QStringLiteral("allClear"));
    auto* clear = new QHBoxLayout(m_allClear);
    clear->setContentsMargins(0, 0, 0, 0);
    clear->setSpacing(6);
    const QFont body = Style::font(Style::TextStyle::body);
    clear->addWidget(new SymbolView(QStringLiteral("checkmark.circle.fill"), Style::pixelSize(body),
                                    Tone::of(Palette::green())),
                     0, Qt::AlignVCenter);
    m_allClearText = new StyledText({}, body, Tone::of(Palette::green()));
    clear->addWidget(m_allClearText, 1, Qt::AlignVCenter);
    column->addWidget(m_allClear);
    return content;
}

QWidget* ExportTab::makeButtons()
{
    // Both buttons share this parent, so rebuild() disables or enables them with one call.
    m_buttons = new QWidget;
    m_buttons->setObjectName(QStringLiteral("exportButtons"));
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_withPhotos = Buttons::prominent(tr("Export Catalog and Photos…"), [this] { exportCatalog(true); });
    m_withPhotos->setObjectName(QStringLiteral("exportWithPhotos"));
    // Drawn on the accent, the symbol takes the button's white text.
    QIcon folder;
    const qreal ratio = m_withPhotos->devicePixelRatioF();
    folder.addPixmap(Symbols::pixmap(QStringLiteral("folder.badge.plus"), 16, Qt::white, ratio));
    // Without a pixmap of its own for the disabled state, Qt would derive one from the white
    // symbol.
    folder.addPixmap(Symbols::pixmap(QStringLiteral("folder.badge.plus"), 16, Style::secondary(), ratio),
                     QIcon::Disabled);
    m_withPhotos->setIcon(folder);
    row->addWidget(m_withPhotos, 0, Qt::AlignVCenter);
    m_fileOnly = Buttons::standard(tr("Export Catalog File Only…"), [this] { exportCatalog(false); });
    m_fileOnly->setObjectName(QStringLiteral("exportFileOnly"));
    row->addWidget(m_fileOnly, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return m_buttons;
}

void ExportTab::refresh() { m_refresh->flush(); }

QList<ExportFindingRow*> ExportTab::findingRows() const { return m_rows; }

void ExportTab::showLot(const QUuid& lotID)
{
    // The search is cleared as well because a search still in force could keep the selected lot
    // out of the Catalog tab's table.
    m_model.setSelectedLots({lotID});
    m_model.setLotSearch(QString());
    if (m_model.saleTab() != SaleTab::catalog)
        m_model.setSaleTab(SaleTab::catalog);
}

void ExportTab::exportCatalog(bool withPhotos)
{
    // The template is resolved from the settings at the time of the click, in the same way as in
    // ExportContent::make(), and not read from m_shown. The export therefore follows the stored
    // choice even while a rebuild is waiting.
    ImportExportActions(m_model).exportCatalog(m_saleID, m_model.settings().exportTemplateIn(m_model.library()),
                                               withPhotos);
}

void ExportTab::rebuild()
{
    // Counted before the comparison below, so runs that find nothing new are included.
    ++m_rebuilds;
    ExportContent content = ExportContent::make(m_model.library(), m_model.settings(), m_saleID, m_model.locale());
    // Equal content leaves the widgets untouched. m_first forces the first pass, since a new
    // content could equal the default m_shown while the widgets are still unfilled.
    if (!m_first && content == m_shown)
        return;
    showTemplates(content);
    showFindings(content);
    // Only errors matter here: a report with 0 errors and 3 warnings keeps the seal and leaves the
    // buttons enabled.
    setPreflightSymbol(content.hasErrors() ? QStringLiteral("xmark.octagon") : QStringLiteral("checkmark.seal"));
    m_buttons->setEnabled(!content.hasErrors());
    m_note->setVisible(content.hasErrors());
    // Must come after the show methods, because showTemplates() compares the new content with the
    // old m_shown, and because content is empty of use once moved from. m_first is cleared last
    // for the same reason: showTemplates() reads it too.
    m_shown = std::move(content);
    m_first = false;
}

void ExportTab::showTemplates(const ExportContent& content)
{
    if (m_first || content.templates != m_shown.templates) {
        m_picker->clear();
        for (const auto& [id, name] : content.templates)
            m_picker->addItem(name, id);
    }
    // Set even when the items were kept, since the choice can change while the list stays the
    // same. After a refill it moves the picker from the first item to the one in use.
    m_picker->setCurrentIndex(int(content.chosen));
    m_description->setText(content.description);
    m_columns->setText(content.columnSummary);
}

void ExportTab::showFindings(const ExportContent& content)
{
    m_chips[0]->setText(tr("%n lots", nullptr, int(content.lotCount)));
    m_chips[1]->setText(tr("%n to fix", nullptr, int(content.errorCount)));
    m_chips[1]->setTint(content.errorCount > 0 ? Palette::red() : Palette::green());
    m_chips[2]->setText(tr("%n warnings", nullptr, int(content.warningCount)));
    m_chips[2]->setTint(content.warningCount > 0 ? Palette::amber() : Palette::green());
    m_chips[3]->setText(tr("%n photos", nullptr, int(content.photoCount)));

    // Rows are kept and given their new findings; only the count changes.
    while (m_rows.size() > content.findings.size())
        delete m_rows.takeLast();
    // At most one of the two loops does anything. Going from 5 findings to 3 deletes the last two
    // rows, and Qt takes a deleted widget out of its layout; going from 3 to 6 appends three new
    // rows.
    while (m_rows.size() < content.findings.size()) {
        auto* row = new ExportFindingRow([this](const QUuid& lotID) { showLot(lotID); });
        m_findingLayout->addWidget(row);
        m_rows << row;
    }
    // Rows and findings now have equal lengths, so one index serves both. setFinding() returns
    // early for a row whose finding is unchanged.
    for (qsizetype i = 0; i < content.findings.size(); ++i)
        m_rows[i]->setFinding(content.findings[i]);
    m_findingList->setVisible(!content.findings.isEmpty());
    m_more->setText(tr("And %n more.", nullptr, int(content.moreFindings)));
    m_more->setVisible(content.moreFindings > 0);
    m_allClearText->setText(tr("Everything checks out for %1.").arg(content.templateName));
    // Shown exactly when the finding list is hidden. A single warning is enough to hide it,
    // although it does not stop the export.
    m_allClear->setVisible(content.findings.isEmpty());
}

void ExportTab::setPreflightSymbol(const QString& symbol)
{
    if (symbol == m_preflightSymbol)
        return;
    m_preflightSymbol = symbol;
    // The card draws its symbol from the start: a new card takes the content.
    auto* card = new Card(tr("Pre-flight check"), symbol, std::nullopt, m_preflightContent);
    card->setObjectName(QStringLiteral("preflightCard"));
    if (m_preflight) {
        // Replacing the card in the layout keeps its place between the template card and the
        // buttons. The old card is deleted only after the new one has been given
        // m_preflightContent; deleted earlier, it would take the chips and finding rows with it as
        // its children.
        m_page->replaceWidget(m_preflight, card);
        delete m_preflight;
    } else {
        // The first call, from the constructor, has no card to replace and appends one.
        m_page->addWidget(card);
    }
    m_preflight = card;
}
