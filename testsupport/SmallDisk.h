#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own (tmpfs) mounted on a temporary folder for
// as long as this lives, so a test can run the program's writes into a disk
// that is really full. Mounting needs root; where the system refuses,
// isMounted() is false and whyNot() says why, for the test to skip.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 256 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_mountPoint; }
    QString filePath(const QString& relative) const { return m_mountPoint + u'/' + relative; }

    // Takes up the free space with one file, leaving about `leaveFree`
    // bytes (whole pages) for the next writes.
    void fill(qint64 leaveFree = 0);
    // Gives the filler's space back.
    void empty();

private:
    QTemporaryDir m_base;
    QString m_mountPoint;
    bool m_mounted = false;
    QString m_whyNot;
};
