/*
 * Builds a message window with a row of buttons and reports the choice as the button's position.
 * Clicks and the dialog's rejection both end in answer, which gives up the callback before calling
 * it, so whichever comes first is the only one reported.
 */
#include "selfupdate/UpdateAlertWindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

UpdateAlertWindow::UpdateAlertWindow(const QString& text, const QString& informative, const QStringList& buttons,
                                     std::function<void(int)> answered, QWidget* parent)
    : UpdaterWindow(parent)
    , m_answered(std::move(answered))
{
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    m_text = new QLabel(text);
    // Plain text keeps markup characters in a name or a system message from being interpreted.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QFont bold = m_text->font();
    bold.setBold(true);
    m_text->setFont(bold);
    m_informative = new QLabel(informative);
    m_informative->setTextFormat(Qt::PlainText);
    m_informative->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_text);
    texts->addWidget(m_informative);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new QPushButton(buttons[i]);
        // With auto-default off, Enter goes to the last button even when another has the focus.
        button->setAutoDefault(false);
        button->setDefault(i == buttons.size() - 1);
        connect(button, &QPushButton::clicked, this, [this, i] { answer(i); });
        row->addWidget(button);
        m_buttons.append(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    setMinimumWidth(420);
    // Escape and closing reject the dialog, which counts as button 0; with a single button that is
    // the same answer as clicking it.
    connect(this, &QDialog::rejected, this, [this] { answer(0); });
}

QString UpdateAlertWindow::text() const { return m_text->text(); }

QString UpdateAlertWindow::informativeText() const { return m_informative->text(); }

void UpdateAlertWindow::answer(int index)
{
    // The callback moves into a local variable, so it outlives whatever it does to this window,
    // and the member is cleared because a moved-from function has no specified state. Hiding comes
    // before the call, since StandardUpdateUI::dismissInstallation takes a hidden alert as
    // answered.
    auto answered = std::move(m_answered);
    m_answered = nullptr;
    hide();
    if (answered)
        answered(index);
}
