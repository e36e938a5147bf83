#pragma once

#include "selfupdate/UpdateUserDriver.h"
#include "updatebanner/UpdateBanner.h"

#include <QObject>
#include <QRectF>

#include <memory>
#include <optional>

class UpdateBannerController;

// The updater's user driver: an update found by a background check goes to
// the in-window bar; everything else goes, unchanged, to the updater's
// standard windows, which it keeps beside itself. While the user installs
// from the bar, the progress windows are centred where the bar was.
class UpdateBannerUserDriver : public QObject, public UpdateUserDriver
{
    Q_OBJECT

public:
    // The update the bar offers, with the updater's reply still to give.
    struct Held
    {
        FeedItem item;
        UpdateState state;
        Reply reply;
    };

    UpdateUserDriver& standard() const { return *m_standard; }
    UpdateBanner& banner() const { return m_banner; }
    const std::optional<QRectF>& installFrame() const { return m_installFrame; }
    const std::optional<Held>& held() const { return m_held; }

    // The bar's answer; reached only through the banner's handler.
    void answer(UpdateBannerChoice choice);

    // What the bar shows of a feed item.
    static UpdateBanner::Offer makeOffer(const FeedItem& item, const UpdateState& state);

    void updateFound(const FeedItem& item, const UpdateState& state, Reply reply) override;
    bool canFocusUpdate() const override { return true; }
    void focusUpdate() override;
    void dismissInstallation() override;
    void askAutomaticChecks(std::function<void(bool)> reply) override;
    void userCheckStarted(Ack cancel) override;
    void releaseNotesLoaded(QByteArray notes) override;
    void releaseNotesFailed(UpdateError error) override;
    void updateNotFound(UpdateError error, Ack acknowledge) override;
    void updaterError(UpdateError error, Ack acknowledge) override;
    void downloadStarted(Ack cancel) override;
    void downloadExpectedLength(qint64 length) override;
    void downloadReceived(qint64 length) override;
    void extractionStarted() override;
    void extractionProgress(double fraction) override;
    void readyToInstall(Reply reply) override;
    void installing(bool appTerminated, Ack retryTermination) override;
    void installedAndRelaunched(bool relaunched, Ack acknowledge) override;

private:
    friend class UpdateBannerController;
    UpdateBannerUserDriver(std::unique_ptr<UpdateUserDriver> standard, UpdateBanner& banner);

    void centre();
    void showInStandard(const FeedItem& item, const UpdateState& state, Reply reply);

    std::unique_ptr<UpdateUserDriver> m_standard;
    UpdateBanner& m_banner;
    std::optional<QRectF> m_installFrame;
    std::optional<Held> m_held;
};
