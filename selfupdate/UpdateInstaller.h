#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Puts a verified program file in place of the running one. The download
// is staged in a private folder beside the program, on the same file
// system, so that the replacement is one atomic rename: at every moment
// the program's path holds either the old file or the new one, whole, and
// the old one stays beside it as "<program>.previous".
class UpdateInstaller
{
public:
    explicit UpdateInstaller(QString executable);
    ~UpdateInstaller();

    const QString& executable() const { return m_executable; }

    // Whether this user may replace the program: its folder and the file are
    // writable. A copy the package manager installed is not.
    static bool canReplace(const QString& executable);

    // Makes the private staging folder (0700); false with the reason.
    bool prepareStaging(QString* error);
    // Where the download goes; empty before prepareStaging.
    QString stagedPath() const;
    bool isStaged() const { return m_staging != nullptr; }
    // Deletes the staging folder and whatever is in it.
    void discard();
    // The SHA-256 and size of the staged file as it is on disk now; nothing
    // when it is no regular file or cannot be read.
    struct Digest
    {
        QByteArray sha256;
        qint64 size = 0;
    };
    std::optional<Digest> stagedDigest() const;
    // Removes the staging folders beside the program that an earlier run
    // left behind (one that ended during a download or an install), except
    // this installer's own. Returns how many went.
    int removeLeftoverStaging() const;

    // Makes the staged file executable, flushes it to disk, keeps the
    // current program as "<program>.previous" and renames the staged file
    // over the program. Nothing is replaced when a step fails.
    bool install(QString* error);

    // The note the new process reads after the restart: which version was
    // installed. Read at most once; reading removes it.
    static bool writeInstalledMarker(const QString& folder, const QString& version);
    static std::optional<QString> takeInstalledMarker(const QString& folder);

private:
    QString m_executable;
    std::unique_ptr<QTemporaryDir> m_staging;
};
