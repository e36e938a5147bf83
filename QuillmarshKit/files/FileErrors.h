#pragma once

#include <QString>

#include <stdexcept>

// A failure the platform reported for a file or folder: where it happened and
// the platform's own words for why. Callers word their own messages from it.
class FileSystemError : public std::runtime_error
{
public:
    FileSystemError(const QString& path, const QString& reason)
        : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()), m_path(path), m_reason(reason)
    {
    }

    // The reason from an errno value.
    static FileSystemError fromErrno(const QString& path, int error);

    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};
