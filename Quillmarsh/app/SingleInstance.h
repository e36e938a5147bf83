#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// Only one running instance may write the library. The first holds a lock
// beside the library for its whole session, so every copy that would write
// that library finds it, whatever its runtime folder; it listens on a local
// socket in its runtime folder. A later launch finds the lock taken and asks
// the first to come forward instead.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `lockFolder`: the library's data folder, made (for the user alone) when
    // missing; `socketFolder`: the per-user runtime folder (XDG_RUNTIME_DIR).
    SingleInstance(QString lockFolder, QString socketFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The per-user runtime folder.
    static QString standardFolder();

    // True when this process now holds the lock and listens for later launches.
    bool acquire();
    // Asks the running instance to come forward; false when it cannot be reached.
    bool handOver(int timeoutMs = 3000);

    // Whether a refusal to start can be shown in a window: a real display,
    // not the offscreen or minimal platform.
    static bool hasDisplay();

    QString lockPath() const;
    QString socketPath() const;

signals:
    void reopenRequested();

private:
    void readRequests();

    QString m_lockFolder;
    QString m_socketFolder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
