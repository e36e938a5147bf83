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

// One round on a folder: filled again, listed, then cleaned up.
Timing round(const Folder& folder, const PhotoStore& store)
{
    const auto count = folder.photos.size();
    folder.fill();
    Timing timing;
    timing.listing = secondsOf([&] {
        qsizetype entries = 0;
        QDirIterator it(folder.temp.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            entries += it.fileName().size() > 0;
        }
        if (entries != count)
            std::fprintf(stderr, "listed %lld of %lld files\n", static_cast<long long>(entries),
                         static_cast<long long>(count));
    });
    int removed = 0;
    timing.removal = secondsOf([&] { removed = store.removeUnused(folder.inUse); });
    if (removed != count - folder.inUse.size())
        std::fprintf(stderr, "removed %d of %lld unused files\n", removed,
                     static_cast<long long>(count - folder.inUse.size()));
    return timing;
}

} // namespace

int main()
{
    constexpr int smallCount = 10'000, largeCount = 30'000, rounds = 9;
    const Folder smallFolder(smallCount), largeFolder(largeCount);
    const PhotoStore smallStore(QUrl::fromLocalFile(smallFolder.temp.path()));
    const PhotoStore largeStore(QUrl::fromLocalFile(largeFolder.temp.path()));
    // Both sizes in each round, so a busy moment of the machine falls on
    // both; the figure is the median of the rounds' growth.
    const double linear = double(largeCount) / smallCount;
    std::vector<double> growths, smallRemoval, largeRemoval, smallListing, largeListing;
    for (int i = 0; i <= rounds; ++i) { // round 0 warms up
        const Timing small = round(smallFolder, smallStore);
        const Timing large = round(largeFolder, largeStore);
        if (i == 0)
            continue;
        growths.push_back(large.removal / small.removal / linear);
        smallRemoval.push_back(small.removal);
        largeRemoval.push_back(large.removal);
        smallListing.push_back(small.listing);
        largeListing.push_back(large.listing);
    }
    std::printf("removeUnused, 10000 files: %.1f ms, 30000 files: %.1f ms (listing: %.1f ms, %.1f ms)\n",
                median(smallRemoval) * 1e3, median(largeRemoval) * 1e3, median(smallListing) * 1e3,
                median(largeListing) * 1e3);
    std::printf("removeUnused growth vs linear growth: %.2f (target \u2264 1.5)\n", median(growths));
    return 0;
}
