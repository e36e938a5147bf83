/*
 * Shows the list as a scrolling column of clickable rows with a footer. The constructors end in
 * build(), which makes the fixed frame once and then calls rebuildRows(); that slot runs again
 * whenever the list reports other entries. A click passes its address to open(), which checks it
 * before handing it to openURL. Showing the view starts a refresh, so the local feed is on screen
 * first and a newer one replaces it through appsChanged.
 */
#include "CrosswindleKit/CrosswindleListView.h"

#include "CrosswindleKit/CrosswindleList.h"
#include "CrosswindleKit/CrosswindleRow.h"
#include "CrosswindleKit/CrosswindleValidator.h"
#include "CrosswindleKit/SeeAllMacAppsRow.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Takes the palette's text colour and only thins it, so it suits light and dark themes alike.
QColor secondaryText(const QPalette& palette)
{
    QColor colour = palette.color(QPalette::WindowText);
    colour.setAlphaF(0.6f);
    return colour;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    // The automatic fill paints with the Window role, so the line's colour is set there, on the
    // widget's own palette.
    QPalette shade = line->palette();
    QColor colour = shade.color(QPalette::WindowText);
    colour.setAlphaF(0.12f);
    shade.setColor(QPalette::Window, colour);
    line->setPalette(shade);
    return line;
}

} // namespace

CrosswindleListView::CrosswindleListView(const CrosswindleConfig& config, QWidget* parent)
    : CrosswindleListView(config, CrosswindleLanguage::current(), parent)
{
}

// The list becomes a child of the view and goes with it. It shares its result, so a second view in
// the process can start without reading the feed again.
CrosswindleListView::CrosswindleListView(const CrosswindleConfig& config, const QString& language, QWidget* parent)
    : QWidget(parent)
    , m_list(new CrosswindleList(config, CrosswindleLoader{}, true, this))
    , m_language(language)
{
    build();
}

// The list is not reparented, so its owner has to delete it. A null list gives a view without
// rows.
CrosswindleListView::CrosswindleListView(CrosswindleList* list, const QString& language, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_language(language)
{
    build();
}

QString CrosswindleListView::title(const QString& language)
{
    // The macro only marks the text for the translation tools; the lookup happens in text() at run
    // time. The context has to stay "CrosswindleKit", as text() searches under that name.
    return CrosswindleLanguage::text(QT_TRANSLATE_NOOP("CrosswindleKit", "More Mac Apps"), language);
}

QString CrosswindleListView::menuTitle(const QString& language)
{
    return CrosswindleLanguage::text(QT_TRANSLATE_NOOP("CrosswindleKit", "More Mac Apps…"), language);
}

QString CrosswindleListView::makerName() { return QStringLiteral("Quillmarsh Software"); }

QString CrosswindleListView::madeBy(const QString& appName, const QString& language)
{
    // Both values go in with one arg() call, so a "%2" inside the application's name is not taken
    // for a placeholder, as it would be with two calls in a row.
    return CrosswindleLanguage::text(
               QT_TRANSLATE_NOOP("CrosswindleKit", "%1 is made by %2, who also make other small Mac apps."), language)
        .arg(appName, makerName());
}

QString CrosswindleListView::footerText(bool isDirect, const QString& language)
{
    if (isDirect)
        return CrosswindleLanguage::text(
                   QT_TRANSLATE_NOOP("CrosswindleKit", "App Store apps open in the App Store; the others open on %1."),
                   language)
            .arg(CrosswindleValidator::makerSiteHost);
    return CrosswindleLanguage::text(QT_TRANSLATE_NOOP("CrosswindleKit", "Each one opens in the App Store."), language);
}

void CrosswindleListView::build()
{
    // The rows reach this function through open(), so a replacement assigned later also holds for
    // rows already built.
    openURL = [](const QUrl& address) { return QDesktopServices::openUrl(address); };

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(8);

    // One grouped section without a header.
    auto* section = new QFrame(page);
    section->setObjectName(QStringLiteral("section"));
    section->setAutoFillBackground(true);
    section->setBackgroundRole(QPalette::Base);
    section->setFrameShape(QFrame::StyledPanel);
    m_rows = new QVBoxLayout(section);
    m_rows->setContentsMargins(4, 4, 4, 4);
    m_rows->setSpacing(0);
    column->addWidget(section);

    m_footer = new QLabel(page);
    m_footer->setObjectName(QStringLiteral("footer"));
    m_footer->setTextFormat(Qt::PlainText);
    m_footer->setWordWrap(true);
    QFont caption = font();
    // The size is -1 when the font is set in pixels; scaling that would be meaningless, so such a
    // font keeps its size. A 10 point font becomes 8.5.
    if (caption.pointSizeF() > 0)
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_footer->setFont(caption);
    QPalette secondary = m_footer->palette();
    secondary.setColor(QPalette::WindowText, secondaryText(secondary));
    m_footer->setPalette(secondary);
    m_footer->setContentsMargins(12, 0, 12, 0);
    column->addWidget(m_footer);
    // Takes up the spare height, so a short list stays at the top.
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page follow the width of the viewport, which the footer needs to wrap, since
    // sideways scrolling is off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page was made without a parent; the scroll area takes ownership here.
    scroll->setWidget(page);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The list was filled before this connection existed, so the first rows come from the direct
    // call that follows.
    if (m_list)
        connect(m_list, &CrosswindleList::appsChanged, this, &CrosswindleListView::rebuildRows);
    rebuildRows();
}

void CrosswindleListView::rebuildRows()
{
    // A layout item does not own its widget, so both are deleted. Separators are in the layout too
    // and go the same way.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_list)
        return;
    const CrosswindleConfig& config = m_list->config();
    // Rows are gathered first and laid out afterwards, so skipped entries leave no stray
    // separator.
    QList<QWidget*> rows;
    for (const CrosswindleEntry& app : m_list->apps()) {
        // An entry whose link cannot be made is not shown at all.
        const std::optional<QUrl> link = app.link(config.utmSource);
        if (!link)
            continue;
        auto* row = new CrosswindleRow(app, m_language);
        row->setObjectName(app.id);
        // The address is copied into the handler, since `link` ends with this pass of the loop.
        connect(row, &QAbstractButton::clicked, this, [this, address = *link] { open(address); });
        rows.append(row);
    }
    // This row does not depend on the feed, so a direct host has at least one row even when the
    // list is empty.
    if (config.isDirect) {
        auto* seeAll = new SeeAllMacAppsRow(config.utmSource, m_language);
        seeAll->setObjectName(QStringLiteral("seeAll"));
        connect(seeAll, &QAbstractButton::clicked, this, [this, address = seeAll->address()] { open(address); });
        rows.append(seeAll);
    }
    for (QWidget* row : rows) {
        // Lines go between rows only: three rows get two.
        if (m_rows->count() > 0)
            m_rows->addWidget(separator(m_rows->parentWidget()));
        m_rows->addWidget(row);
    }
    // Hides the frame as well, which would otherwise remain as an empty box.
    m_rows->parentWidget()->setVisible(!rows.isEmpty());
    m_footer->setText(footerText(config.isDirect, m_language));
}

// The common way out for entry rows and the see-all row; an address the validator refuses, or an
// empty openURL, makes the click do nothing.
void CrosswindleListView::open(const QUrl& address)
{
    if (CrosswindleValidator::isSafeToOpen(address) && openURL)
        openURL(address);
}

void CrosswindleListView::showEvent(QShowEvent* event)
{
    // Show events also come when the view is shown again, and each one asks for a refresh. The
    // list itself decides whether the network may be used.
    QWidget::showEvent(event);
    if (m_list)
        m_list->refresh();
}
