#pragma once

#include "updatebanner/UpdateBannerController.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class UpdateBanner;

// The application's entry to software updates. Made when launching has
// finished, it starts the updater with the in-window bar for what it finds
// in the background. "Check for Updates…" first sends one HEAD request to
// the feed: a feed that is not there says "You’re up to date", a server
// that cannot be reached says so, and only a reachable feed leads to the
// updater's own check.
class Updater
{
public:
    enum class Probe { reachable, noFeed, unreachable };

    struct Options
    {
        std::chrono::milliseconds probeTimeout = std::chrono::seconds(15);
        // Brings the application to the front before an alert.
        std::function<void()> activate;
        // Shows an alert and returns when it is closed; empty: a message box.
        std::function<void(const QString& title, const QString& message)> showAlert;
        // The updater's standard windows and configuration; the probe
        // trusts the same authorities as the updater.
        UpdateBannerController::Parts controller;
    };

    explicit Updater(UpdateBanner& banner);
    Updater(UpdateBanner& banner, Options options);
    ~Updater();

    void checkForUpdates();
    bool isChecking() const { return m_checking; }
    UpdateBannerController& controller() const { return *m_controller; }

    // Sends the HEAD request; `done` hears the outcome on a later turn.
    void probeFeed(const QUrl& address, std::function<void(Probe)> done);
    // The outcome of a probe by its HTTP status; none: no HTTP answer.
    static Probe classify(std::optional<int> status);

    static QString appName();
    static QString appVersion();

private:
    void showAlert(const QString& title, const QString& message);

    Options m_options;
    std::unique_ptr<UpdateBannerController> m_controller;
    bool m_checking = false;
    QNetworkAccessManager m_network;
};
