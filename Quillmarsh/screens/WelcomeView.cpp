/*
 * Lays out the first-start dialog and decides what its buttons and the Escape key do. The
 * constructor stacks a header, four feature rows and a button row at a fixed width, and showEvent
 * sets the height that the wrapped text needs at that width. Help leaves the dialog open, while
 * Get Started stores the onboarding flag in the model's settings and then accepts the dialog.
 */
#include "Quillmarsh/screens/WelcomeView.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/WindowOpener.h"
#include "Quillmarsh/shell/AppIcon.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds an icon beside a title and a wrapping text. The row has no parent until the caller adds
// it to a layout. Its accessible name joins both texts, so assistive technology can announce the
// row as one item.
QWidget* featureRow(const QString& symbol, const QString& title, const QString& text)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QFont title2 = Style::font(Style::TextStyle::title2);
    auto* icon = new SymbolView(symbol, Style::pixelSize(title2) + 2, Tone::accent());
    // Symbols differ in width; a fixed column makes the texts of all four rows start at the same
    // edge.
    icon->setFixedWidth(32);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new StyledText(title, Style::font(Style::TextStyle::headline)));
    texts->addWidget(new StyledText(text, Style::font(Style::TextStyle::body), Tone::secondary()));
    layout->addLayout(texts, 1);
    row->setAccessibleName(title + QStringLiteral(", ") + text);
    return row;
}

} // namespace

WelcomeView::WelcomeView(ModelState& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setWindowTitle(tr("Welcome to Quillmarsh"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 26, 26, 26);
    column->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    header->addWidget(new AppIcon(64), 0, Qt::AlignVCenter);
    auto* headings = new QVBoxLayout;
    headings->setSpacing(3);
    headings->addWidget(new StyledText(tr("Welcome to Quillmarsh"), Style::font(Style::TextStyle::largeTitle)));
    headings->addWidget(new StyledText(tr("Consignor books, lot catalogs and settlement statements for auction "
                                             "houses"),
                                          Style::font(Style::TextStyle::body), Tone::secondary()));
    header->addLayout(headings, 1);
    column->addLayout(header);

    column->addWidget(featureRow(QStringLiteral("person.2"), tr("Consignors and their terms"),
                                 tr("Commission by percent, tiers or flat, with minimums, photo and lotting fees, "
                                    "passed-lot fees and buy-backs.")));
    column->addWidget(featureRow(QStringLiteral("square.stack.3d.up"), tr("Lots, photos and catalogs"),
                                 tr("Number lots, add photos, and export a catalog for LiveAuctioneers, Proxibid or "
                                    "your own column layout, checked first.")));
    column->addWidget(featureRow(QStringLiteral("doc.text"), tr("Results and settlement"),
                                 tr("Type results or import them by lot number, then print each consignor’s statement "
                                    "with what you owe.")));
    column->addWidget(featureRow(QStringLiteral("lock.shield"), tr("Private by design"),
                                 tr("Your consignors and amounts stay on this computer. No account, no tracking, "
                                    "nothing uploaded.")));

    auto* buttons = new QHBoxLayout;
    m_help = new QPushButton(tr("Help"));
    // Push buttons in a dialog are auto-default, so Help would take over the Return key on getting
    // focus. With this off, Return still means Get Started.
    m_help->setAutoDefault(false);
    // The action is empty because the click is connected to getStarted() below; passing one here
    // as well would give a click two handlers.
    m_getStarted = Buttons::prominent(tr("Get Started"), {});
    m_getStarted->setAutoDefault(true);
    m_getStarted->setDefault(true);
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_getStarted);
    column->addLayout(buttons);

    connect(m_help, &QPushButton::clicked, this, [this] {
        // The help window comes to the front itself; without one, this does.
        if (WindowOpener* windows = m_model.windows(); !windows || !windows->open(WindowID::help))
            activateWindow();
    });
    connect(m_getStarted, &QPushButton::clicked, this, &WelcomeView::getStarted);
    setFixedWidth(fixedWidth);
}

void WelcomeView::showEvent(QShowEvent* event)
{
    // The height is worked out at each show, for the same width the constructor fixed, so longer
    // translations or larger fonts make the dialog taller instead of cutting off text.
    setFixedHeight(layout()->heightForWidth(fixedWidth));
    QDialog::showEvent(event);
}

void WelcomeView::getStarted()
{
    // Settings are changed on a copy and handed back whole, which keeps the other preferences as
    // they are. The flag is stored before accept(), so code that reacts to the dialog closing
    // already finds it set.
    AppSettings settings = m_model.settings();
    settings.onboardingDone = true;
    m_model.setSettings(settings); // writes only when it changed
    accept();
}

void WelcomeView::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel: Escape leaves the sheet in place.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event stops it from travelling on to a parent widget, and returning early
        // keeps it from QDialog, which would reject the dialog. Other keys still reach QDialog,
        // which is how Return presses the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
