/*
 * Checks when the cache calls the source it is handed and when it answers from what it holds. A
 * counting source stands in for the photo store, so a repeated call shows up as a higher count,
 * and contains() tells apart an image that was kept from one that was only returned.
 */
#include "Quillmarsh/model/ThumbnailCache.h"

#include <gtest/gtest.h>

namespace {

struct CountingSource
{
    int calls = 0;
    std::optional<QImage> image;

    // The function holds this object's address, so the object must stay in place while it is used.
    // The size asked for is 320 whatever the image's own size.
    ThumbnailCache::Source source()
    {
        return [this](const QUuid&, int maxPixels) -> std::optional<QImage> {
            ++calls;
            EXPECT_EQ(maxPixels, 320);
            return image;
        };
    }
};

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

} // namespace

TEST(ThumbnailCache, DecodesOncePerEntry)
{
    ThumbnailCache cache;
    CountingSource photo{0, picture(320, 240)};
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(cache.imageFor(id, photo.source()));
    const auto again = cache.imageFor(id, photo.source());
    EXPECT_EQ(photo.calls, 1);
    EXPECT_EQ(again->size(), QSize(320, 240));
    EXPECT_EQ(again->deviceIndependentSize(), QSizeF(320, 240));

    // Emptied, as after a restore: the photo is made again.
    cache.removeAll();
    cache.imageFor(id, photo.source());
    EXPECT_EQ(photo.calls, 2);
}

TEST(ThumbnailCache, MissingPhotosAreAskedForEveryTime)
{
    ThumbnailCache cache;
    CountingSource missing;
    const QUuid id = QUuid::createUuid();
    EXPECT_FALSE(cache.imageFor(id, missing.source()));
    EXPECT_FALSE(cache.imageFor(id, missing.source()));
    EXPECT_EQ(missing.calls, 2);
    EXPECT_FALSE(cache.contains(id));
}

TEST(ThumbnailCache, BudgetEvictsButStillAnswers)
{
    const QImage small = picture(100, 100); // 40,000 bytes
    // Room for two of these, 80,000 bytes; a third would make 120,000, so a goes.
    ThumbnailCache cache(small.sizeInBytes() * 2);
    CountingSource photo{0, small};
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    cache.imageFor(a, photo.source());
    cache.imageFor(b, photo.source());
    cache.imageFor(c, photo.source());
    EXPECT_FALSE(cache.contains(a)); // least recently used
    EXPECT_TRUE(cache.contains(b) && cache.contains(c));

    // 320 × 320 × 4 bytes is 409,600, more than the whole budget: returned but not kept.
    CountingSource huge{0, picture(320, 320)};
    const QUuid big = QUuid::createUuid();
    const auto image = cache.imageFor(big, huge.source());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(320, 320));
    EXPECT_FALSE(cache.contains(big));
}
