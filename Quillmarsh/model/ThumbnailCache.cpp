#include "Quillmarsh/model/ThumbnailCache.h"

ThumbnailCache::ThumbnailCache(qsizetype budgetBytes) : m_cache(budgetBytes) {}

std::optional<QImage> ThumbnailCache::imageFor(const QUuid& photoID, const Source& source)
{
    if (const QImage* cached = m_cache.object(photoID))
        return *cached;
    std::optional<QImage> image = source(photoID, maxPixels);
    if (!image || image->isNull())
        return std::nullopt;
    // Points equal pixels.
    image->setDevicePixelRatio(1.0);
    // An image over the whole budget is refused by the cache (and deleted),
    // so the caller gets its own copy either way.
    m_cache.insert(photoID, new QImage(*image), qMax<qsizetype>(1, image->sizeInBytes()));
    return image;
}
