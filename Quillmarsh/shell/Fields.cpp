#include "Quillmarsh/shell/Fields.h"

#include <QWidget>

namespace Fields {

void fillHeight(QWidget* view, int minimumHeight)
{
    view->setMinimumHeight(minimumHeight);
    QSizePolicy policy = view->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Expanding);
    view->setSizePolicy(policy);
}

} // namespace Fields
