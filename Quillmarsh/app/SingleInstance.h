#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// Only one running instance may write the library. The first holds a lock
// in the runtime folder for its whole session and listens on a local socket
// beside it; a later launch finds the lock taken and asks the first to come
// forward instead.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `folder`: the per-user runtime folder (XDG_RUNTIME_DIR).
    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString standardFolder();

    // True when this process now holds the lock and listens for later launches.
    bool acquire();
    // Asks the running instance to come forward; false when it cannot be reached.
    bool handOver(int timeoutMs = 3000);

    QString lockPath() const;
    QString socketPath() const;

signals:
    void reopenRequested();

private:
    void readRequests();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
