#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

// What a drag onto a lot's photos carries: image files, read whole, or
// else image data handed over in memory, taken as it is. Whether the bytes
// really are an image is found out only when they are imported.
struct DroppedImages
{
    QStringList files;      // local image files, in the order dragged
    QList<QByteArray> data; // in-memory image data, when there are no files

    bool isEmpty() const { return files.isEmpty() && data.isEmpty(); }

    // Whether a drag carries an image file or image data, judged by file
    // names and data formats alone: nothing is read or fetched.
    static bool accepts(const QMimeData& mime);
    // The images of a drop, the data fetched but no file read.
    static DroppedImages of(const QMimeData& mime);

    // The bytes of every image in order: the files' (empty for a file that
    // could not be read), then the data. Reads the disk: run it off the
    // main thread.
    QList<QByteArray> read() const;
};
