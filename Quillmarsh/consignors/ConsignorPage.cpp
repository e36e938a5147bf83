/*
 * Wraps a page in a frameless scroll area that fills the owner and returns the page's column, to
 * which the caller adds its widgets.
 */
#include "Quillmarsh/consignors/ConsignorPage.h"

#include "Quillmarsh/shell/ScrollPage.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ConsignorPage {

QVBoxLayout* scrolling(QWidget* owner, const QMargins& margins)
{
    // The owner must not have a layout yet, as Qt does not install a second.
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new ScrollPage;
    scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(margins);
    column->setSpacing(14);
    return column;
}

} // namespace ConsignorPage
