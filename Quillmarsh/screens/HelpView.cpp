/*
 * Shows help topics in a list beside a scrolling page of text. `topics` supplies all content; the
 * constructor makes one list item per topic and stores the topic's id in it. A choice in the list
 * and a call from code both go through `setSelection`, which records the id in `m_selection`,
 * brings the list into line and has `showTopic` build a new page. `HelpWindow::make` wraps the
 * view in a window of its own.
 */
#include "Quillmarsh/screens/HelpView.h"

#include "Quillmarsh/screens/Product.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/ScrollPage.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

// Builds the whole list afresh on each call, with the texts translated at that moment. The
// constructor uses it for the sidebar and `showTopic` for the page, so both see the same ids. The
// order here is the order in the sidebar.
QList<HelpView::Topic> HelpView::topics()
{
    // Each entry gives an id, a title, a symbol name and the paragraphs, and each paragraph is one
    // `tr` call, so it is translated and laid out as a unit. The ids stay untranslated because
    // code compares them: "start" is the topic opened first, and "support" gets the links under
    // its text. Renaming either means changing it there too.
    return {
        {QStringLiteral("start"), tr("Getting started"), QStringLiteral("play.circle"),
         {tr("Quillmarsh keeps the consignor side of your auctions: who sent what, on what terms, how each lot did, "
             "and what you owe each consignor. It works alongside the platform you sell on (LiveAuctioneers, "
             "Proxibid, HiBid and others); it doesn’t run the bidding, clerk the sale or invoice buyers."),
          tr("1. Settings › House: your name and address for statements. Settings › Default Terms: your usual "
             "commission and fees."),
          tr("2. Add consignors (or import a contact list), then a sale (File › New Sale) and its lots (File › New "
             "Lot, Ctrl+N), or import the catalog spreadsheet you already have."),
          tr("3. Export the catalog for your platform, run the sale, then enter or import the results and print each "
             "consignor’s statement.")}},
        {QStringLiteral("terms"), tr("Commission and fees"), QStringLiteral("percent"),
         {tr("Each consignor has their own contract terms (Consignors › Contract); new consignors start with your "
             "default terms. A lot can also have its own commission rate."),
          tr("Commission can be a percent of the hammer price, tiered by hammer price, or a flat amount per sold "
             "lot. Tiers work one of two ways: the whole price at the rate of the bracket it falls in, or each slice "
             "of the price at its own rate (like tax brackets). The Examples section shows what a consignor nets as "
             "you change the terms."),
          tr("A minimum commission applies to each sold lot. Turn on “Never more than the hammer price” so a very "
             "cheap lot nets nothing instead of costing the consignor."),
          tr("Photography and lotting fees are charged for every lot in a sale; insurance is a percent of the hammer "
             "price. Lots that pass (no bids, or a high bid under the reserve) and lots the consignor withdraws can "
             "have their own fee: a fixed amount or a percent of the reserve or low estimate."),
          tr("A lot the consignor buys back isn’t paid out (they were the buyer). It pays the normal commission, a "
             "percent of the hammer price or a fixed fee, as their terms say."),
          tr("Every amount is exact to the cent: it’s rounded once, half away from zero, where it’s worked out, and "
             "totals add those up, so a statement always adds up."),
          tr("The buyer’s premium is paid by buyers. Quillmarsh shows it separately in a sale’s totals and never "
             "takes it off a consignor’s statement.")}},
        {QStringLiteral("lots"), tr("Lots, numbers and photos"), QStringLiteral("square.stack.3d.up"),
         {tr("New lots are numbered after the sale’s last lot. Insert After slips a lot in as 27A, 27B. Catalog › "
             "More › Renumber Lots numbers them all again in order; do it before you export, because results come "
             "back by lot number."),
          tr("Lots you receive before you know their sale wait in Intake. Select them and choose Move Selected to "
             "Sale; they’re numbered there."),
          tr("Drag photos from the file manager or Photos onto a lot, or click Add. Quillmarsh copies them into its "
             "own folder, turns them upright and scales them to 2,400 pixels. Right-click a photo to reorder or "
             "remove it."),
          tr("The title counter shows LiveAuctioneers’ 49-character limit; the start price must be at or below the "
             "low estimate there.")}},
        {QStringLiteral("export"), tr("Catalog export"), QStringLiteral("square.and.arrow.up"),
         {tr("Sale › Export checks the catalog against the platform’s rules first: duplicate or missing lot numbers, "
             "lot numbers or titles that are too long, estimates the wrong way round, missing photos. Red items stop "
             "the export; warnings don’t (long text is cut at a word)."),
          tr("LiveAuctioneers: built from its published Catalog Text Format guide (version 3.3, September 2018), "
             "with LotNum, Title, Description, LowEst, HighEst, StartPrice, Reserve Price, Condition, Consignor and "
             "ImageFile.1 to ImageFile.20. Proxibid: lot number, title (100 characters) and description (5,000). "
             "Both guides may have changed since; check the template in your seller account before the first "
             "upload."),
          tr("Export Catalog and Photos makes a folder with the file and the photos named by lot number (27A_1.jpg, "
             "27A_2.jpg), matching the file’s image columns."),
          tr("Other platforms (HiBid, Invaluable, your own website): Edit Templates, start from Generic, and change "
             "each column’s header to match the upload sheet the platform gives you. Quillmarsh doesn’t promise "
             "those platforms’ formats.")}},
        {QStringLiteral("results"), tr("Results"), QStringLiteral("list.number"),
         {tr("Quick entry: type the lot number, choose the result, type the hammer price and press Return; the next "
             "lot is ready."),
          tr("Import Results reads your platform’s results CSV. Choose the columns for the lot number, the price and "
             "(if there is one) the result, look at what will change, then Apply. Lot numbers match without leading "
             "zeros or case (007 is 7, 27a is 27A). A sold lot under its reserve counts as passed."),
          tr("Rows that can’t be used (no such lot, a price that isn’t a number, the same lot twice) are listed and "
             "skipped. Edit › Undo takes back the whole import.")}},
        {QStringLiteral("statements"), tr("Statements and payments"), QStringLiteral("doc.text"),
         {tr("Sale › Settlement lists each consignor’s statement for the sale. A statement shows sold lots with "
             "commission and fees, bought-back and unsold lots, the totals, payments and the balance. It’s marked "
             "DRAFT until every lot has a result."),
          tr("Record Payment notes a check, cash or transfer against a sale, or on account as an advance. Quillmarsh "
             "records payments; it doesn’t send money."),
          tr("A consignor’s Account adds up every sale they’re in, with payments, for the balance across all of "
             "them. Export All Statements saves every statement of a sale as PDFs in a folder."),
          tr("The Consignment Receipt lists the lots you received, the terms in words and signature lines.")}},
        {QStringLiteral("unsold"), tr("Unsold lots"), QStringLiteral("arrow.uturn.left.circle"),
         {tr("Lots that pass or are withdrawn wait in Unsold Lots until you decide: relist in another sale (a new lot "
             "there; the old sale’s statement keeps the pass and its fee), return to the consignor, or dispose "
             "of.")}},
        {QStringLiteral("data"), tr("Importing and backups"), QStringLiteral("externaldrive"),
         {tr("Bring in an existing catalog (Catalog › More › Import Catalog) or a contact list (Consignors › Import) "
             "from any spreadsheet saved as CSV. Choose what each column is; consignors are matched by number, then "
             "name."),
          tr("Settings › Data › Back Up Now saves a folder with your library and photos wherever you choose. Restore "
             "from Backup puts one back. Quillmarsh also keeps a daily copy of the library for the last 14 days.")}},
        {QStringLiteral("privacy"), tr("Your data and privacy"), QStringLiteral("lock.shield"),
         {tr("Your library is saved in a folder on this computer (Settings › Data › Show Data Folder in the file "
             "manager). There’s no account and no tracking, and nothing about your consignors, lots or amounts is "
             "uploaded."),
          tr("Quillmarsh records what you owe under your consignment agreements. It isn’t accounting or tax "
             "software.")}},
        {QStringLiteral("support"), tr("Support"), QStringLiteral("envelope"),
         {tr("Questions, ideas or a problem? Email %1; a person reads every message. If your platform’s upload sheet "
             "doesn’t match a template, send its header row and we’ll update it.")
              .arg(Product::supportEmail())}},
    };
}

// Builds the list and the empty detail area first and selects a topic last, because `setSelection`
// works on both `m_list` and `m_detail`.
HelpView::HelpView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal);
    // Dragging the handle can then narrow a pane only to its minimum and not fold it away, so the
    // topic list stays reachable.
    split->setChildrenCollapsible(false);
    layout->addWidget(split);
    setMinimumSize(680, 440);

    // The sidebar sits on the window colour, the text on the page colour.
    auto* sidebar = new QWidget;
    sidebar->setMinimumWidth(200);
    sidebar->setAutoFillBackground(true);
    auto* sidebarLayout = new QVBoxLayout(sidebar);
    sidebarLayout->setContentsMargins(8, 10, 8, 10);
    m_list = new QListWidget;
    m_list->setFrameShape(QFrame::NoFrame);
    QPalette listPalette = m_list->palette();
    // A list normally paints its background in the Base colour; replacing that with the Window
    // colour makes it blend into the sidebar around it.
    listPalette.setColor(QPalette::Base, listPalette.color(QPalette::Window));
    m_list->setPalette(listPalette);
    m_list->setIconSize(QSize(18, 18));
    const QColor iconTint = Palette::accent(m_list->palette());
    for (const Topic& topic : topics()) {
        // White on the selection, which is drawn in the accent colour.
        QIcon icon(Symbols::pixmap(topic.symbol, 18, iconTint, devicePixelRatioF()));
        // A second pixmap in the same icon for the Selected mode. The view switches between the
        // two by itself, so nothing has to be redrawn when the selection moves.
        icon.addPixmap(Symbols::pixmap(topic.symbol, 18, listPalette.color(QPalette::HighlightedText),
                                       devicePixelRatioF()),
                       QIcon::Selected);
        auto* item = new QListWidgetItem(icon, topic.title, m_list);
        // The id travels with the item, so the selection is matched by id and not by row number or
        // translated title.
        item->setData(Qt::UserRole, topic.id);
        // Only the height of 28 matters: a width of 0 keeps a long title from making the list
        // scroll sideways.
        item->setSizeHint(QSize(0, 28));
    }
    sidebarLayout->addWidget(m_list);
    split->addWidget(sidebar);

    m_detail = new QScrollArea;
    m_detail->setFrameShape(QFrame::NoFrame);
    // The page takes the width of the viewport, so its paragraphs wrap to it and only vertical
    // scrolling is needed; that is why the horizontal bar can be off.
    m_detail->setWidgetResizable(true);
    m_detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_detail->viewport()->setBackgroundRole(QPalette::Base);
    split->addWidget(m_detail);
    // With factors 0 and 1, extra window width goes to the text while the sidebar keeps its size.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 560});

    // Mouse and keyboard choices both arrive here. The signal also fires when `setSelection`
    // changes an item itself, so that method can be entered again from within its own loop.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = m_list->selectedItems();
        // An empty selection becomes nullopt, which clears the page.
        setSelection(chosen.isEmpty() ? std::nullopt : std::optional(chosen.first()->data(Qt::UserRole).toString()));
    });
    // Runs after the connection is made and the items exist, so the view opens with its first
    // topic both marked and shown.
    setSelection(QStringLiteral("start"));
}

// Takes an id, or nullopt for no topic. An id that matches no topic is still recorded, but leaves
// the list unselected and the page empty.
void HelpView::setSelection(const std::optional<QString>& id)
{
    // An unchanged id is skipped only if its page exists. With nullopt no page is expected, so
    // that case returns as well.
    if (m_selection == id && (m_detail->widget() || !id))
        return;
    // Stored before the items are touched, because changing an item can call back into this
    // method, and `showTopic` reads the id from here.
    m_selection = id;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        const bool chosen = id && item->data(Qt::UserRole).toString() == *id;
        // Items already in the right state are left alone, so after a click, when the list has
        // made its own change, no further selection signal is sent.
        if (item->isSelected() != chosen)
            item->setSelected(chosen);
        // Moves the current item, where the arrow keys start from, without altering the selection
        // a second time.
        if (chosen)
            m_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
    showTopic();
}

// Null while no topic is shown.
QWidget* HelpView::detail() const { return m_detail->widget(); }

// Replaces the page with a new one for `m_selection`; nothing of the old page is reused, so its
// scroll position does not carry over.
void HelpView::showTopic()
{
    const QList<Topic> all = topics();
    const auto topic = std::find_if(all.begin(), all.end(), [&](const Topic& t) { return m_selection == t.id; });
    // Reached with no selection, since an empty optional equals no id, and with an unknown id.
    // `takeWidget` gives up ownership, so the page has to be deleted here; it may be null, which
    // is harmless.
    if (topic == all.end()) {
        delete m_detail->takeWidget();
        return;
    }
    auto* page = new ScrollPage;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* columnBox = new QWidget;
    // Keeps lines readable in a wide window. In a viewport of 1,000 the margins leave 952, of
    // which the column takes 640 and the stretch after it the rest; in one of 600 the column gets
    // all 552.
    columnBox->setMaximumWidth(640);
    outer->addWidget(columnBox, 1);
    outer->addStretch(0);
    auto* column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    const QFont titleFont = Style::font(Style::TextStyle::largeTitle);
    // The symbol is sized from the title's font, so the two stay in proportion if that style
    // changes.
    heading->addWidget(new SymbolView(topic->symbol, Style::pixelSize(titleFont), Tone::accent()), 0, Qt::AlignVCenter);
    auto* title = new StyledText(topic->title, titleFont);
    title->setObjectName(QStringLiteral("topicTitle"));
    heading->addWidget(title, 1, Qt::AlignVCenter);
    column->addLayout(heading);

    for (const QString& paragraph : topic->paragraphs) {
        auto* text = new StyledText(paragraph, Style::font(Style::TextStyle::body));
        text->setObjectName(QStringLiteral("paragraph"));
        column->addWidget(text);
    }
    // Only the support topic has links, placed under its paragraphs. They open through the
    // desktop's own handlers, so mail and web pages appear outside this window.
    if (topic->id == QLatin1String("support")) {
        auto* links = new QHBoxLayout;
        links->setSpacing(16);
        links->addWidget(new LinkButton(tr("Email Support"), [] { QDesktopServices::openUrl(Product::supportMail()); }));
        links->addWidget(new LinkButton(tr("%1 on %2").arg(Product::name(), Product::siteName()),
                                        [] { QDesktopServices::openUrl(Product::productPage()); }));
        links->addStretch();
        column->addLayout(links);
    }
    // Takes up the height left under a short topic, so the text stays at the top instead of
    // spreading over the page.
    column->addStretch();
    // Comes last because QScrollArea expects the widget to have its layout already. It takes
    // ownership of the page and deletes the one it held before.
    m_detail->setWidget(page);
}

namespace HelpWindow {

// Returns a new window on each call, not yet shown. It has no parent and is not set to delete
// itself on closing, so the caller owns it and decides when to show and delete it.
QWidget* make()
{
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("help"));
    // A free function has no `tr` of its own, so the title is translated in `HelpView`'s context.
    window->setWindowTitle(HelpView::tr("Quillmarsh Help"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout hands the view to the window as its child, so deleting the window deletes the
    // view too.
    layout->addWidget(new HelpView);
    window->resize(defaultWidth, defaultHeight);
    return window;
}

} // namespace HelpWindow
