#pragma once

#include <QCache>
#include <QImage>
#include <QUuid>

#include <functional>
#include <optional>

// Decoded photo thumbnails by photo id. Without a memory-pressure signal on
// this platform, a byte budget evicts the least recently used entries.
class ThumbnailCache
{
public:
    static constexpr int maxPixels = 320;
    static constexpr qsizetype defaultBudget = 200 * 1024 * 1024;

    // Makes the upright thumbnail of a photo no larger than the given side, or none.
    using Source = std::function<std::optional<QImage>(const QUuid& photoID, int maxPixels)>;

    explicit ThumbnailCache(qsizetype budgetBytes = defaultBudget);

    // The cached image, else one made by the source and kept; none when the
    // source has none, and then nothing is kept.
    std::optional<QImage> imageFor(const QUuid& photoID, const Source& source);

    void removeAll() { m_cache.clear(); }
    bool contains(const QUuid& photoID) const { return m_cache.contains(photoID); }

private:
    QCache<QUuid, QImage> m_cache;
};
