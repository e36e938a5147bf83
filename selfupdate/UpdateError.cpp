/*
 * Maps each kind of failure to one translated sentence for the user and appends the detail, if
 * there is one, to give an UpdateError that can be shown as it is.
 */
#include "selfupdate/UpdateError.h"

#include <QCoreApplication>

UpdateError UpdateError::of(Kind kind, const QString& appName, const QString& detail)
{
    const auto text = [](const char* source) { return QCoreApplication::translate("UpdateError", source); };
    QString description;
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // without a text; its description would hold only the detail. Only texts with "%1" call arg,
    // because Qt warns when there is no place to fill.
    switch (kind) {
    case Kind::disabled:
        description = text("This copy of %1 was built without software updates.").arg(appName);
        break;
    case Kind::invalidKey:
        description = text("The update signing key built into %1 isn’t valid, so updates are turned off.").arg(appName);
        break;
    case Kind::invalidFeed:
        description = text("The update address built into %1 isn’t a secure (https) address, so updates are turned off.")
                          .arg(appName);
        break;
    case Kind::unreachable:
        description = text("The update server couldn’t be reached. Check your internet connection and try again.");
        break;
    case Kind::badFeed:
        description = text("The update information from the server couldn’t be read.");
        break;
    case Kind::noUpdate:
        description = text("%1 is up to date.").arg(appName);
        break;
    case Kind::downloadFailed:
        description = text("The update couldn’t be downloaded. Nothing was changed.");
        break;
    case Kind::notVerified:
        description = text("The downloaded update couldn’t be verified, so it was deleted. Nothing was changed.");
        break;
    case Kind::installFailed:
        description = text("The update couldn’t be installed. %1 is unchanged.").arg(appName);
        break;
    case Kind::notesFailed:
        description = text("The release notes couldn’t be loaded.");
        break;
    }
    // The detail is added after the name is filled in, so a "%1" inside it stays as written. With
    // "Disk full", downloadFailed reads "The update couldn’t be downloaded. Nothing was changed.
    // Disk full".
    if (!detail.isEmpty())
        description += QLatin1Char(' ') + detail;
    return {kind, description};
}
