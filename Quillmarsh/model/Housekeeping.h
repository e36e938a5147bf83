#pragma once

#include "QuillmarshKit/files/LibraryFile.h"

#include <QSet>
#include <QString>
#include <QUuid>

// The start-up chores beside the library file. Both fail silently.
namespace Housekeeping {

// The day's copy of the library file in its "Backups" folder, at most one a day.
void makeDailyCopy(const LibraryFile& file);

// Deletes the photo files (an id and ".jpg" in any letter case) not in `keep`.
void removeUnusedPhotos(const QString& photosFolder, const QSet<QUuid>& keep);

} // namespace Housekeeping
