/*
 * Keeps one offer and its answer handler as the state the bar, the host and the user driver share.
 * An offer enters through show, which stores it, badges the application and has the host put a bar
 * into a window. An answer enters through finish, which clears all of that before it calls the
 * handler. The badge decisions are left to UpdateBannerLogic, while m_badgeIsOurs remembers
 * between calls whether the badge was set here.
 */
#include "updatebanner/UpdateBanner.h"

#include "selfupdate/AppInfo.h"
#include "selfupdate/UpdateFeed.h"
#include "updatebanner/Announcer.h"
#include "updatebanner/BannerLocalization.h"
#include "updatebanner/DockBadge.h"
#include "updatebanner/UpdateBannerHost.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QWidget>

const QString UpdateBanner::badge = QStringLiteral("1");

UpdateBanner& UpdateBanner::shared()
{
    // Owned by the application, so it goes before the widgets do.
    static UpdateBanner* banner = new UpdateBanner(DockBadge::shared(), Announcer::shared(), QCoreApplication::instance());
    return *banner;
}

UpdateBanner::UpdateBanner(DockBadge& dock, Announcer& announcer, QObject* parent)
    : QObject(parent)
    , m_dock(dock)
    , m_announcer(announcer)
{
}

// Defined here because the unique_ptr member needs the complete UpdateBannerHost to delete it.
UpdateBanner::~UpdateBanner() = default;

void UpdateBanner::setOffer(const std::optional<Offer>& offer)
{
    if (offer == m_offer)
        return;
    m_offer = offer;
    emit offerChanged();
}

UpdateBannerHost& UpdateBanner::host()
{
    if (!m_host)
        m_host = std::make_unique<UpdateBannerHost>(*this);
    return *m_host;
}

void UpdateBanner::show(const Offer& offer, Handler handler)
{
    setOffer(offer);
    m_handler = std::move(handler);
    applyBadge();
    if (m_attachesToWindows) {
        UpdateBannerHost& bannerHost = host();
        // A second offer may arrive while a bar is up. attach overwrites the host's pointers, so
        // the old bar has to go first.
        bannerHost.removeBar();
        bannerHost.observeWindows();
        // With no suitable window the offer stays pending, and the host attaches the bar once a
        // window becomes key.
        if (QWidget* window = bannerHost.chooseWindow())
            bannerHost.attach(window);
    }
    if (m_usesDockBadge)
        m_announcer.announce(localization().text(QStringLiteral("%@ %@ is available. The update bar is at the top of the window."),
                                                 {offer.appName, offer.version}));
}

void UpdateBanner::finish(UpdateBannerChoice choice)
{
    // Taken out before it is called, so a handler that shows a new offer does not lose that
    // offer's handler.
    Handler handler = std::move(m_handler);
    m_handler = nullptr;
    UpdateBannerHost& bannerHost = host();
    QWidget* holder = bannerHost.window();
    if (!holder)
        holder = bannerHost.chooseWindow();
    // Read before detach, which forgets the window.
    m_lastFrame = holder ? std::optional<QRectF>(holder->frameGeometry()) : std::nullopt;
    setOffer(std::nullopt);
    bannerHost.detach();
    clearBadge();
    if (handler)
        handler(choice);
}

void UpdateBanner::preview(const QString& version, const QString& notes)
{
    const std::optional<QString>& current = AppInfo::main().shortVersion;
    show(Offer{appName(), version, current ? *current : QStringLiteral("1.0"), notes, std::nullopt,
               UpdateBannerStage::notDownloaded},
         [](UpdateBannerChoice) {});
}

void UpdateBanner::applyBadge()
{
    if (!m_usesDockBadge)
        return;
    // A foreign label such as "3" yields nothing here, so neither the label nor the flag changes.
    if (const auto label = UpdateBannerLogic::badgeLabel(m_dock.label(), badge)) {
        m_dock.setLabel(*label);
        m_badgeIsOurs = true;
    }
}

void UpdateBanner::clearBadge()
{
    if (!m_usesDockBadge)
        return;
    if (UpdateBannerLogic::shouldClearBadge(m_dock.label(), badge, m_badgeIsOurs))
        m_dock.setLabel(std::nullopt);
    // The claim is dropped even if another label has replaced ours and was left standing.
    m_badgeIsOurs = false;
}

// The bar's own rule, apart from the update check's: the localized names
// when there are any, and the process's name as the last resort.
QString UpdateBanner::appName()
{
    const AppInfo& app = AppInfo::main();
    const AppInfo::Names& names = app.localizedNames ? *app.localizedNames : app.names;
    if (names.displayName)
        return *names.displayName;
    if (names.name)
        return *names.name;
    // Reached when localized names exist but hold neither kind of name.
    if (app.names.name)
        return *app.names.name;
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

const BannerLocalization& UpdateBanner::localization() const
{
    // The pointer is not owned, so a table set by the caller must outlive its use here.
    return m_localization ? *m_localization : BannerLocalization::shared();
}

void UpdateBanner::openLink(const QUrl& url) const
{
    if (!UpdateFeed::isSafeLink(url))
        return;
    if (m_linkOpener)
        m_linkOpener(url);
    else
        QDesktopServices::openUrl(url);
}
