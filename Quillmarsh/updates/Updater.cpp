/*
 * Handles a user's request for an update check in two stages: a HEAD request finds out whether the
 * feed exists, and only then does the banner controller run the updater's own check. The HTTP
 * status is reduced to three outcomes, two of which end in an alert. A flag held from the request
 * to its answer keeps a second check from starting in between.
 */
#include "Quillmarsh/updates/Updater.h"

#include "selfupdate/AppInfo.h"
#include "selfupdate/SelfUpdater.h"

#include <QApplication>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

Updater::Updater(UpdateBanner& banner)
    : Updater(banner, Options())
{
}

// The controller is built from m_options, so m_options must stay declared before it. The standard
// windows are moved out here and must not be read from m_options later.
Updater::Updater(UpdateBanner& banner, Options options)
    : m_options(std::move(options))
    // The configuration is kept as well: the probe reads its trust.
    , m_controller(std::make_unique<UpdateBannerController>(
          true, nullptr, banner,
          UpdateBannerController::Parts{std::move(m_options.controller.standard), m_options.controller.config}))
{
}

Updater::~Updater() = default;

void Updater::checkForUpdates()
{
    if (m_checking)
        return;
    const std::optional<QUrl> feed = m_controller->updater().feedURL();
    if (!feed)
        return m_controller->checkForUpdates();
    m_checking = true;
    probeFeed(*feed, [this](Probe outcome) {
        // Cleared first, because an alert may block: isChecking() is already false while it is
        // open.
        m_checking = false;
        switch (outcome) {
        case Probe::reachable:
            m_controller->checkForUpdates();
            break;
        case Probe::noFeed:
            // One arg call inserts all three values, so a "%2" inside the name is not replaced in
            // turn.
            showAlert(QApplication::translate("Updater", "You’re up to date"),
                      QApplication::translate("Updater", "%1 %2 is the newest version. %3 checks for updates on its own "
                                                         "and will let you know when there’s a new one.")
                          .arg(appName(), appVersion(), appName()));
            break;
        case Probe::unreachable:
            showAlert(QApplication::translate("Updater", "Couldn’t check for updates"),
                      QApplication::translate("Updater", "Check your internet connection and try again. %1 also checks "
                                                         "on its own about once a day.")
                          .arg(appName()));
            break;
        }
    });
}

void Updater::probeFeed(const QUrl& address, std::function<void(Probe)> done)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(int(m_options.probeTimeout.count()));
    const QList<QSslCertificate>& trusted = m_options.controller.config.extraCertificates;
    if (!trusted.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(trusted);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = m_network.head(request);
    // The whole request, not only a quiet connection, gets the time-out.
    QTimer::singleShot(m_options.probeTimeout, reply, &QNetworkReply::abort);
    // An abort also ends in finished; if no status had arrived by then, the outcome is
    // unreachable.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        // Qt reports 404, 405, 410 and 501 as errors: the status decides, when there is one.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Deferred, because the reply is still emitting the signal that runs this code.
        reply->deleteLater();
        done(classify(status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt));
    });
}

Updater::Probe Updater::classify(std::optional<int> status)
{
    if (!status)
        return Probe::unreachable;
    // 405 and 501 come from a server that answers but does not take HEAD, so the feed may still be
    // there for a GET.
    if ((*status >= 200 && *status <= 299) || *status == 405 || *status == 501)
        return Probe::reachable;
    if (*status == 404 || *status == 410)
        return Probe::noFeed;
    return Probe::unreachable;
}

// The update check's own rule, apart from the bar's: "This app" when the
// application gives no name at all.
QString Updater::appName()
{
    return AppInfo::main().displayNameOrName().value_or(QStringLiteral("This app"));
}

QString Updater::appVersion() { return AppInfo::main().shortVersion.value_or(QString()); }

void Updater::showAlert(const QString& title, const QString& message)
{
    // Comes before activeWindow() is asked for the box's parent, so the application can be in
    // front by then.
    if (m_options.activate)
        m_options.activate();
    if (m_options.showAlert)
        return m_options.showAlert(title, message);
    QMessageBox alert(QMessageBox::Information, QString(), title, QMessageBox::Ok, QApplication::activeWindow());
    alert.setInformativeText(message);
    alert.exec();
}
