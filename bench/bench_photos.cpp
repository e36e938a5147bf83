// Removing unused photos as the photo folder grows: its time should grow no
// faster than the number of files (linear growth reads 1). A plain listing
// of the folder is printed beside it, but grows slower than linear, so it is
// no reference.
#include "QuillmarshKit/files/PhotoStore.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double secondsOf(auto&& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Folder
{
    QTemporaryDir temp;
    QList<QUuid> photos;
    QSet<QUuid> inUse; // every other photo

    explicit Folder(int count)
    {
        for (int i = 0; i < count; ++i) {
            photos.append(QUuid::createUuid());
            if (i % 2 == 0)
                inUse.insert(photos.last());
        }
    }

    // Empty files named by UUID: the work is in the names, not the bytes.
    void fill() const
    {
        for (const QUuid& id : photos) {
            if (inUse.contains(id) && QFile::exists(path(id)))
                continue;
            QFile file(path(id));
            file.open(QIODevice::WriteOnly);
        }
    }
    QString path(const QUuid& id) const { return temp.path() + u'/' + Stored::uuidText(id) + ".jpg"; }
};

struct Timing
{
    double removal = 0;
    double listing = 0;
};

Timing measure(int count)
{
    constexpr int rounds = 7;
    const Folder folder(count);
    const PhotoStore store(QUrl::fromLocalFile(folder.temp.path()));
    std::vector<double> removal, listing;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        folder.fill();
        const double list = secondsOf([&] {
            qsizetype entries = 0;
            QDirIterator it(folder.temp.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (it.hasNext()) {
                it.next();
                entries += it.fileName().size() > 0;
            }
            if (entries != count)
                std::fprintf(stderr, "listed %lld of %d files\n", static_cast<long long>(entries), count);
        });
        int removed = 0;
        const double remove = secondsOf([&] { removed = store.removeUnused(folder.inUse); });
        if (removed != count - folder.inUse.size())
            std::fprintf(stderr, "removed %d of %lld unused files\n", removed,
                         static_cast<long long>(count - folder.inUse.size()));
        if (round > 0) {
            removal.push_back(remove);
            listing.push_back(list);
        }
    }
    return {median(removal), median(listing)};
}

} // namespace

int main()
{
    constexpr int smallCount = 10'000, largeCount = 30'000;
    const Timing small = measure(smallCount);
    const Timing large = measure(largeCount);
    std::printf("removeUnused, 10000 files: %.1f ms, 30000 files: %.1f ms (listing: %.1f ms, %.1f ms)\n",
                small.removal * 1e3, large.removal * 1e3, small.listing * 1e3, large.listing * 1e3);
    const double linear = double(largeCount) / smallCount;
    const double ratio = (large.removal / small.removal) / linear;
    std::printf("removeUnused growth vs linear growth: %.2f (target \u2264 1.5)\n", ratio);
    return 0;
}
