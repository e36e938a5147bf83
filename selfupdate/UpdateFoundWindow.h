#pragma once

#include "selfupdate/FeedItem.h"
#include "selfupdate/UpdateUserDriver.h"
#include "selfupdate/UpdaterWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A new version: what it is, its release notes as plain text, and the
// choice to install it, be reminded later or skip it. An update that can
// only be downloaded by hand offers its download page instead. Closing the
// window is "remind me later".
class UpdateFoundWindow : public UpdaterWindow
{
    Q_OBJECT

public:
    UpdateFoundWindow(const QString& appName, const QString& currentVersion, const FeedItem& item,
                      const UpdateState& state, Reply reply, QWidget* parent = nullptr);

    // Release notes that arrived later, or that could not be loaded.
    void setNotes(const QString& plainText);

    QString heading() const;
    QString notes() const;
    QPushButton* installButton() const { return m_install; }
    QPushButton* laterButton() const { return m_later; }
    QPushButton* skipButton() const { return m_skip; }
    // Only for an https release-notes page.
    QPushButton* releaseNotesButton() const { return m_releaseNotes; }

private:
    void answer(UpdateAnswer answer);

    Reply m_reply;
    QLabel* m_heading = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_install = nullptr;
    QPushButton* m_later = nullptr;
    QPushButton* m_skip = nullptr;
    QPushButton* m_releaseNotes = nullptr;
};
