/*
 * Builds the About dialog as one column of icon, name, version, credits and Close button.
 * `present` keeps a single shared panel and shows it again on later calls, while `setFooter` swaps
 * an optional widget in just before the last item, so the Close button has to stay last in the
 * column.
 */
#include "Quillmarsh/screens/AboutPanel.h"

#include "Quillmarsh/screens/Product.h"
#include "Quillmarsh/shell/AppIcon.h"
#include "Quillmarsh/shell/Style.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

QString AboutPanel::credits()
{
    return tr("Consignor books, lot catalogs and settlement statements for auction houses") + QLatin1Char('\n')
         + tr("Your consignors and amounts stay on this computer. Questions: %1").arg(Product::supportEmail());
}

AboutPanel::AboutPanel(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("About %1").arg(Product::name()));
    auto* column = m_column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(8);

    // The same icon as the welcome sheet's.
    column->addWidget(new AppIcon(64), 0, Qt::AlignHCenter);

    auto* name = new QLabel(Product::name());
    name->setFont(Style::font(Style::TextStyle::title3, QFont::Bold));
    column->addWidget(name, 0, Qt::AlignHCenter);
    // Without an application version the label is left out, so no bare "Version" appears.
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty()) {
        auto* label = new QLabel(tr("Version %1").arg(version));
        label->setFont(Style::font(Style::TextStyle::caption));
        column->addWidget(label, 0, Qt::AlignHCenter);
    }

    // Small text in the secondary colour, selectable so the address can be copied.
    auto* text = new QLabel(credits());
    text->setObjectName(QStringLiteral("credits"));
    text->setFont(Style::font(Style::TextStyle::callout));
    QPalette secondary = text->palette();
    secondary.setColor(QPalette::WindowText, Style::secondary(secondary));
    text->setPalette(secondary);
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The height of wrapped text depends on its width, so fixing the width gives the dialog a
    // definite size to take.
    text->setFixedWidth(500);
    column->addWidget(text, 0, Qt::AlignHCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Ties the dialog to its layout's size: the user cannot resize it, and it adjusts when a
    // footer comes or goes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

AboutPanel* AboutPanel::present()
{
    // Closing only hides the panel, so the same one returns next time. If it is deleted, the
    // QPointer turns null and the next call makes another.
    static QPointer<AboutPanel> panel;
    if (!panel)
        panel = new AboutPanel;
    panel->show();
    panel->raise();
    panel->activateWindow();
    return panel;
}

void AboutPanel::setFooter(QWidget* footer)
{
    // The pointer is null when there was no footer or it was destroyed elsewhere, and deleting
    // null does nothing. Passing null just removes the current footer.
    delete m_footer.data();
    m_footer = footer;
    if (footer)
        // Above the Close button.
        m_column->insertWidget(m_column->count() - 1, footer);
}
