#pragma once

#include "updatebanner/UpdateBannerLogic.h"
#include "updatebanner/UpdateNotesPopover.h"

#include <QKeySequence>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QShortcut;
class UpdateBanner;
class UpdateBannerTitle;

// The thin bar that offers an update found in the background: an icon,
// the title, and What's New, Skip This Version, Later and Install (or
// Restart to Update), each with Ctrl+Alt+Meta and a letter while its
// window is active. What's New opens the release notes below the bar.
// Empty while the banner has no offer.
class UpdateBannerView : public QWidget
{
    Q_OBJECT

public:
    explicit UpdateBannerView(UpdateBanner& banner, QWidget* parent = nullptr);
    ~UpdateBannerView() override;

    bool showNotes() const { return m_showNotes; }
    UpdateBannerTitle* title() const { return m_title; }
    // The button of an action on show, or null.
    QAbstractButton* button(UpdateBannerAction action) const { return m_buttons.value(action); }
    QList<UpdateBannerAction> shownActions() const { return m_buttons.keys(); }
    UpdateNotesPopover* popover() const { return m_popover; }

    QString installTitle() const;
    static QKeySequence shortcutFor(UpdateBannerAction action);

    void openWhatsNew();
    void closeNotes();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A bar taken out of its window takes its release notes with it.
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    QString text(const QString& key, const QStringList& values = {}) const;

    UpdateBanner& m_banner;
    bool m_showNotes = false;
    QHBoxLayout* m_row = nullptr;
    QLabel* m_icon = nullptr;
    UpdateBannerTitle* m_title = nullptr;
    QMap<UpdateBannerAction, QAbstractButton*> m_buttons;
    QList<QShortcut*> m_shortcuts;
    QPointer<UpdateNotesPopover> m_popover;
};
