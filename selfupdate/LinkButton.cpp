/*
 * Builds a button without a parent and takes the link colour from the button's own palette, so the
 * caller must give it an owner.
 */
#include "selfupdate/LinkButton.h"

#include <QPushButton>

QPushButton* makeLinkButton(const QString& title)
{
    auto* button = new QPushButton(title);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    QPalette link = button->palette();
    link.setColor(QPalette::ButtonText, link.color(QPalette::Link));
    button->setPalette(link);
    return button;
}
