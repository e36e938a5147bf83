#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include <sys/types.h>
#include <sys/uio.h>

// Who may read what the program writes.
enum class FileAccess {
    // The user alone: folders 0700, files 0600, whatever the umask. For the
    // data folder, its photos and copies, and backups.
    userOnly,
    // The system's defaults (the umask); a file replaced keeps its mode.
    // For exports into a place the user picks.
    standard,
};

// The platform's file operations and clock, as the file layer uses them.
// Tests derive from it to make a single step fail (they run as root, where
// permissions stop nothing) or to fix the moment stamped into file names.
// Every failure is thrown as FileSystemError with the system's own reason.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    static const FileSystem& platform();

    // Something is at the path, a dangling symbolic link included.
    virtual bool anythingAt(const QString& path) const;
    virtual QByteArray readAll(const QString& path) const;
    // A file of the program's own: refused unless a regular file is at the
    // path itself (no symbolic link followed), and never blocking on a FIFO.
    // `room`: bytes of capacity kept free after the file's bytes.
    QByteArray readRegularFile(const QString& path, qsizetype room = 0) const;
    // The first path in `folder`, itself included, that another user owns
    // (links looked at, not followed); none when all is this user's.
    std::optional<QString> notOwned(const QString& folder) const;
    // With any missing parents; an existing folder is fine and left as it
    // is. Every folder this makes gets `access`.
    virtual void makeFolder(const QString& path, FileAccess access) const;
    // Never replaces anything already at `to`.
    virtual void rename(const QString& from, const QString& to) const;
    // A file or a symbolic link; never a folder.
    virtual void remove(const QString& path) const;
    virtual QDateTime currentDateTimeUtc() const;

    // Through a temporary file beside it that replaces the file in one step,
    // once every byte is written, synced to the disk and counted there; then
    // the folder is synced so the new name survives a power cut. Any failure
    // removes the temporary file and throws; the previous file stays as it
    // was. Only a regular file is replaced: a symbolic link or anything else
    // at the path, before or when the file is put in place, fails the write.
    void writeAtomically(const QString& path, const QByteArray& bytes, FileAccess access) const;
    // The same for a text held in pieces, written one after another.
    void writeAtomically(const QString& path, std::span<const std::string_view> pieces, FileAccess access) const;
    // A byte-for-byte copy of a regular file, written as writeAtomically writes, so a full disk
    // never leaves a truncated copy behind. Replaces what is at `to`.
    void copy(const QString& from, const QString& to, FileAccess access) const;

    // The temporary files writeAtomically names: ".quillmarsh-" and six
    // letters or digits, then ".tmp".
    static bool isTemporaryName(QStringView name);
    // Removes the temporary files that a process ended mid-write left in the
    // folder (only regular files of this user). Returns how many went.
    int removeStaleTemporaries(const QString& folder) const;
    // A folder made before folders were private: 0700 when it is this user's.
    // Nothing happens to a folder of another user or a missing one.
    void makePrivate(const QString& folder) const;

protected:
    // The system calls of writeAtomically on its temporary file, apart so a
    // test can fail one as a full or failing disk would. Each returns what
    // the system call returns, with errno set on failure. writeSome is
    // writev(2): the pieces in one call, as many bytes as the system takes.
    virtual ssize_t writeSome(int fd, std::span<const iovec> pieces) const;
    virtual int syncFile(int fd) const;
    virtual int closeFile(int fd) const;
    virtual int replaceFile(const char* from, const char* to) const; // rename(2), over what is there
    virtual void syncFolder(const QString& path) const;
};

// The bytes of a file the program did not just write (a cache, a marker, a
// file the user picked), at most `limit` of them. Opening never blocks, so a
// FIFO put in its place cannot hang the caller, and anything but a regular
// file is refused; a symbolic link is refused too unless `followLinks`.
// Throws FileSystemError with the system's reason. `room`: bytes of capacity
// kept free after them, for a reader that reads a little past the end.
QByteArray readRegularFile(const QString& path, qint64 limit = std::numeric_limits<qint64>::max(),
                           bool followLinks = true, qsizetype room = 0);
