#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QSaveFile;

// The platform's file operations and clock, as the file layer uses them.
// Tests derive from it to make a single step fail (they run as root, where
// permissions stop nothing) or to fix the moment stamped into file names.
// Every failure is thrown as FileSystemError.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    static const FileSystem& platform();

    // Something is at the path, a dangling symbolic link included.
    virtual bool anythingAt(const QString& path) const;
    virtual QByteArray readAll(const QString& path) const;
    // With any missing parents; an existing folder is fine.
    virtual void makeFolder(const QString& path) const;
    // Never replaces anything already at `to`.
    virtual void rename(const QString& from, const QString& to) const;
    // A file or a symbolic link; never a folder.
    virtual void remove(const QString& path) const;
    virtual QDateTime currentDateTimeUtc() const;

    // Through a temporary file that replaces the file in one step, then the
    // folder is synced so the new name survives a power cut. On failure the
    // previous file is left as it was.
    void writeAtomically(const QString& path, const QByteArray& bytes) const;
    // A byte-for-byte copy, written as writeAtomically writes, so a full disk
    // never leaves a truncated copy behind. Replaces what is at `to`.
    void copy(const QString& from, const QString& to) const;

protected:
    // The steps of writeAtomically, apart so a test can fail one.
    virtual qint64 write(QSaveFile& file, const QByteArray& bytes) const;
    virtual bool commit(QSaveFile& file) const; // syncs the file, then renames it over the old one
    virtual void syncFolder(const QString& path) const;
};
