/*
 * Helpers for views in forms: one sets how a view grows, the other reads an editor's text
 * unaltered.
 */
#include "Quillmarsh/shell/Fields.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

namespace Fields {

void fillHeight(QWidget* view, int minimumHeight)
{
    view->setMinimumHeight(minimumHeight);
    QSizePolicy policy = view->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Expanding);
    view->setSizePolicy(policy);
}

QString typedText(const QPlainTextEdit* edit)
{
    // The raw text has a paragraph separator between blocks and a line separator for a soft break.
    // Each is replaced by one character, so positions stay the same.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace Fields
