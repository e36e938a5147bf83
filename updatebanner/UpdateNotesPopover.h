#pragma once

#include <QFrame>
#include <QUrl>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// What's New: the release notes as plain text under a heading, with Open
// Release Notes (when there is a link), Close (Escape) and Install
// (Return). A popup: a click elsewhere closes it.
class UpdateNotesPopover : public QFrame
{
    Q_OBJECT

public:
    struct Texts
    {
        QString heading;
        QString notes;
        QString openReleaseNotes; // empty: no link
        QString close;
        QString install;
    };

    explicit UpdateNotesPopover(const Texts& texts, QWidget* parent = nullptr);

    // Below `anchor`, its left edges aligned, kept on the screen.
    void popUp(QWidget* anchor);

    QLabel* notes() const { return m_notes; }
    QPushButton* openReleaseNotesButton() const { return m_open; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* installButton() const { return m_install; }

signals:
    void openReleaseNotesClicked();
    void installClicked();
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_notes = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_install = nullptr;
};
