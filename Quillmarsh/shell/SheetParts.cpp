/*
 * Builds the labels, buttons and dividers that sheets share, and sets a sheet's height. The
 * buttons divide the Return key between them: defaultButton() claims it, while plainButton(),
 * which cancelButton() builds on, gives up the auto-default behaviour that would take it on focus.
 */
#include "Quillmarsh/shell/SheetParts.h"

#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLayout>
#include <QPushButton>

namespace SheetParts {

StyledText* title(const QString& text)
{
    return new StyledText(text, Style::font(Style::TextStyle::title2, QFont::DemiBold));
}

StyledText* secondaryLine(const QString& text)
{
    return new StyledText(text, Style::font(Style::TextStyle::body), Tone::secondary());
}

QPushButton* cancelButton(QDialog* sheet)
{
    // Runs the same reject() that QDialog calls for Escape, so both ways out end alike.
    QPushButton* button =
        plainButton(QCoreApplication::translate("SheetParts", "Cancel"), [sheet] { sheet->reject(); });
    return button;
}

QPushButton* defaultButton(const QString& title, std::function<void()> action)
{
    QPushButton* button = Buttons::prominent(title, std::move(action));
    button->setAutoDefault(false);
    button->setDefault(true);
    return button;
}

QPushButton* plainButton(const QString& title, std::function<void()> action)
{
    QPushButton* button = Buttons::standard(title, std::move(action));
    // A focused button would otherwise take Return from the default one.
    button->setAutoDefault(false);
    return button;
}

void fitHeight(QDialog* sheet)
{
    QLayout* layout = sheet->layout();
    // Wrapped text needs more height in a narrower sheet, so the sheet's width must be set before
    // this call. Layouts without height for width, or with no positive answer, use the size hint.
    const int height = layout->hasHeightForWidth() ? layout->heightForWidth(sheet->width()) : -1;
    sheet->setFixedHeight(height > 0 ? height : layout->sizeHint().height());
}

QFrame* divider(Qt::Orientation orientation)
{
    auto* line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain frame draws its line in the foreground colour, which would otherwise be that of the
    // text.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace SheetParts
