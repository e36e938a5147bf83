#pragma once

#include "updatebanner/UpdateBannerLogic.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Announcer;
class BannerLocalization;
class DockBadge;
class UpdateBannerHost;

// The model behind the in-window update bar: the update on offer and the
// answer handler of whoever offered it. It puts the bar into a window
// through its host, sets and clears the application's badge, announces the
// offer, and on an answer takes the bar down, remembers where it was and
// passes the answer on.
class UpdateBanner : public QObject
{
    Q_OBJECT

public:
    struct Offer
    {
        QString appName;
        QString version;
        QString currentVersion;
        QString notes; // plain text
        std::optional<QUrl> notesURL;
        UpdateBannerStage stage = UpdateBannerStage::notDownloaded;

        bool hasNotes() const { return !notes.isEmpty() || notesURL.has_value(); }
        QList<UpdateBannerAction> actions() const { return UpdateBannerLogic::actions(stage, hasNotes()); }
        bool operator==(const Offer&) const = default;
    };
    using Handler = std::function<void(UpdateBannerChoice)>;

    // The label the bar sets.
    static const QString badge;

    // The application's one bar.
    static UpdateBanner& shared();

    explicit UpdateBanner(DockBadge& dock, Announcer& announcer, QObject* parent = nullptr);
    ~UpdateBanner() override;

    const std::optional<Offer>& offer() const { return m_offer; }
    // Observers hear of a change only.
    void setOffer(const std::optional<Offer>& offer);
    bool hasHandler() const { return bool(m_handler); }
    // Drops the handler without calling it.
    void clearHandler() { m_handler = nullptr; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool attachesToWindows() const { return m_attachesToWindows; }
    void setAttachesToWindows(bool attaches) { m_attachesToWindows = attaches; }
    bool usesDockBadge() const { return m_usesDockBadge; }
    void setUsesDockBadge(bool uses) { m_usesDockBadge = uses; }
    bool badgeIsOurs() const { return m_badgeIsOurs; }
    const std::optional<QRectF>& lastFrame() const { return m_lastFrame; }

    UpdateBannerHost& host();

    void show(const Offer& offer, Handler handler);
    void finish(UpdateBannerChoice choice);
    // A sample offer, for looking at the bar.
    void preview(const QString& version, const QString& notes);

    void applyBadge();
    void clearBadge();

    // The application's name as the bar shows it.
    static QString appName();

    // The texts' language and table; the process's unless a test sets its own.
    const BannerLocalization& localization() const;
    void setLocalization(const BannerLocalization* localization) { m_localization = localization; }

    // Opens a release-notes link in the browser, https links only. Tests
    // replace the browser.
    void openLink(const QUrl& url) const;
    void setLinkOpener(std::function<void(const QUrl&)> opener) { m_linkOpener = std::move(opener); }

signals:
    void offerChanged();

private:
    DockBadge& m_dock;
    Announcer& m_announcer;
    std::optional<Offer> m_offer;
    bool m_enabled = true;
    bool m_attachesToWindows = true;
    Handler m_handler;
    std::unique_ptr<UpdateBannerHost> m_host;
    std::optional<QRectF> m_lastFrame;
    bool m_badgeIsOurs = false;
    bool m_usesDockBadge = true;
    const BannerLocalization* m_localization = nullptr;
    std::function<void(const QUrl&)> m_linkOpener;
};
