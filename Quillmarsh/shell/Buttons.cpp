/*
 * Makes fixed-size push buttons that run a function when clicked. The prominent one is a standard
 * one with its palette recoloured, so both share the same click handling. Neither has a parent
 * yet: the caller places them in a layout or owns them.
 */
#include "Quillmarsh/shell/Buttons.h"

#include "Quillmarsh/shell/Palette.h"

namespace Buttons {

QPushButton* standard(const QString& title, std::function<void()> action)
{
    auto* result = new QPushButton(title);
    result->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty action is allowed and makes the click do nothing; calling it unchecked would throw.
    QObject::connect(result, &QPushButton::clicked, result, [action = std::move(action)] {
        if (action)
            action();
    });
    return result;
}

QPushButton* prominent(const QString& title, std::function<void()> action)
{
    QPushButton* result = standard(title, std::move(action));
    QPalette palette = result->palette();
    // A disabled one looks like any disabled button, not like one to press.
    const QColor accent = Palette::accent(palette);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, accent);
        palette.setColor(group, QPalette::ButtonText, Qt::white);
    }
    result->setPalette(palette);
    result->setDefault(true);
    return result;
}

} // namespace Buttons
