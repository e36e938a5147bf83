#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/syscall.h>

// Whether the thread (for a process's main thread, the process id) sleeps
// in a timed nap at this moment, as one that polls for something between
// naps does most of the time. For waiting until a poller has reached its
// loop without a fixed wait. Linux: the system call it is in, from /proc.
inline bool isNapping(qint64 thread)
{
    QFile call(QStringLiteral("/proc/%1/syscall").arg(thread));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    bool read = false;
    const long number = call.readLine().split(' ').value(0).trimmed().toLong(&read);
    return read && (number == SYS_nanosleep || number == SYS_clock_nanosleep);
}
