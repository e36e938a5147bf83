/*
 * Creates one folder per XDG variable under the temporary home and exports its path, so it must be
 * constructed before anything reads those variables.
 */
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>

TemporaryHome::TemporaryHome()
{
    if (!m_home.isValid())
        return;
    qputenv("HOME", QFile::encodeName(m_home.path()));
    for (const char* variable :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = m_home.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        // Owner-only access is what the XDG rules demand of the runtime folder; the others get it
        // too.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
}
