#pragma once

#include "Quillmarsh/model/UiServices.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The steps around the panels that need no window: file-safe names and a
// new folder with a name of its own in a place the user picks.
namespace FilePanels {

// "/", ":" and NUL become "-", spaces and tabs are trimmed from both ends;
// the program's name when nothing is left. Then `suffix` (an extension, or " 2"
// and one) is added, the name cut on whole characters so that the whole
// fits a file name's 255 bytes.
QString safeFileName(const QString& name, QStringView suffix = {});

// A file name offered as it stands: "/" and ":" become "-", and NUL too,
// and nothing is trimmed; the program's name when only spaces and tabs (or
// nothing) are left. Cut on whole characters to fit 255 bytes, keeping a
// ".pdf" extension whole.
QString proposedName(const QString& fileName);

// The type a tab-delimited export is saved as: plain text, which is what
// the desktop gives the "txt" extension.
UiServices::ContentType tabTextType();

// `parent` plus `name`, else `name` followed by " 2", " 3" ... : the first
// path at which nothing exists, each cut to fit a file name.
QString freeName(const QString& parent, const QString& name);

// Asks for a file with the save panel, offering `proposedName`, and writes
// `data` to it atomically. A failed write goes to `fail` with its
// description; then, and when the panel is cancelled, false is returned.
bool saveFile(UiServices& ui, const QString& proposedName, UiServices::ContentType type, const QByteArray& data,
              const std::function<void(const QString& description)>& fail);

// Asks for a place, makes the folder `safeFileName(name)` there (or with " 2",
// " 3" ...) and runs `write` in it. A failure to make the folder or an
// exception from `write` goes to `fail` with its description; then, and
// when the panel is cancelled, none is returned. Nothing is rolled back.
std::optional<QUrl> saveIntoNewFolder(UiServices& ui, const QString& name,
                                      const std::function<void(const QUrl& folder)>& write,
                                      const std::function<void(const QString& description)>& fail);

} // namespace FilePanels
