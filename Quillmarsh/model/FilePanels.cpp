/*
 * Makes names fit for files and carries out saves into places the user picks. Each save asks first
 * and touches the disk only after a place was chosen; errors then reach the caller as text through
 * `fail`, not as exceptions. For a new folder the name is cleaned, the first free path is looked
 * up and the folder is made, and only then does the caller's `write` fill it. The functions share
 * no state.
 */
#include "Quillmarsh/model/FilePanels.h"

#include "AppNames.h"
#include "Quillmarsh/model/Labels.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileNames.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <sys/stat.h>

namespace FilePanels {

// Trimming comes after the replacement, so "/" gives "-" and not the program's name, while " a/b "
// gives "a-b".
QString safeFileName(const QString& name, QStringView suffix)
{
    QString safe = name;
    safe.replace(u'/', u'-').replace(u':', u'-').replace(QChar(u'\0'), u'-');
    safe = Text::trimSpacesAndTabs(safe).toString();
    return FileNames::fitted(safe.isEmpty() ? AppNames::name() : safe, suffix);
}

QString proposedName(const QString& fileName)
{
    QString name = fileName;
    name.replace(u'/', u'-').replace(u':', u'-');
    if (Text::trimSpacesAndTabs(name).isEmpty())
        return AppNames::name();
    const QLatin1StringView pdf(".pdf");
    // "Lot.PDF" is split into "Lot" and ".PDF", so a cut shortens the stem and the extension keeps
    // its letter case. A bare ".pdf" has no stem and is treated as a plain name.
    if (name.size() > pdf.size() && name.endsWith(pdf, Qt::CaseInsensitive))
        return FileNames::fitted(QStringView(name).chopped(pdf.size()), QStringView(name).last(pdf.size()));
    return FileNames::fitted(name);
}

UiServices::ContentType tabTextType() { return UiServices::ContentType::plainText; }

QString freeName(const QString& parent, const QString& name)
{
    // lstat does not follow links, so even a link whose target is gone counts as taken.
    const auto anythingAt = [](const QString& path) {
        struct stat info;
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
    };
    QString candidate = parent + u'/' + FileNames::fitted(name);
    for (int n = 2; anythingAt(candidate); ++n)
        candidate = parent + u'/' + FileNames::fitted(name, u' ' + QString::number(n));
    return candidate;
}

bool saveFile(UiServices& ui, const QString& proposedName, UiServices::ContentType type, const QByteArray& data,
              const std::function<void(const QString& description)>& fail)
{
    const std::optional<QUrl> target = ui.chooseSaveFile(proposedName, type);
    if (!target || target->isEmpty())
        return false;
    try {
        FileSystem::platform().writeAtomically(target->toLocalFile(), data, FileAccess::standard);
    } catch (const std::exception& error) {
        fail(Labels::errorDescription(error));
        return false;
    }
    return true;
}

std::optional<QUrl> saveIntoNewFolder(UiServices& ui, const QString& name,
                                      const std::function<void(const QUrl& folder)>& write,
                                      const std::function<void(const QString& description)>& fail)
{
    const QString safe = safeFileName(name);
    const std::optional<QUrl> parent =
        ui.chooseSaveFolder(QCoreApplication::translate("FilePanels", "Choose where to put the new folder “%1”.")
                                .arg(safe));
    if (!parent || parent->isEmpty())
        return std::nullopt;

    // The path was free when looked up; mkdir refuses one taken since, so an existing folder is
    // never filled.
    const QString path = freeName(parent->toLocalFile(), safe);
    // Only the folder itself: a parent that vanished is an error, not a path to make.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) {
        // errno still belongs to mkdir here; a call placed in between could overwrite it.
        fail(Labels::errorDescription(FileSystemError::fromErrno(path, errno)));
        return std::nullopt;
    }
    const QUrl folder = QUrl::fromLocalFile(path);
    try {
        write(folder);
    } catch (const std::exception& error) {
        fail(Labels::errorDescription(error));
        return std::nullopt;
    }
    // Callers need this URL, since the folder may have got a number after its name.
    return folder;
}

} // namespace FilePanels
