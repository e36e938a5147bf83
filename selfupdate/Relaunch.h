#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// How a restarted program learns to wait: the updater starts the new
// version with "--wait-for-pid=<its own process id>", and the new one waits
// for that process to end before it opens any of its files, so the two
// never write them at once.
namespace Relaunch {

QString argument(qint64 processID);

// The process id a restarted program is to wait for, if it was given one.
std::optional<qint64> waitedProcess(const QStringList& arguments);

// Waits until the process has ended (or only waits to be reaped), at most
// `limit`; true when it ended in time.
bool waitForEnd(qint64 processID, std::chrono::milliseconds limit = std::chrono::seconds(15));

} // namespace Relaunch
