/*
 * Keeps the entries a host may show and tells listeners when they change. The constructor fills
 * them from the feed shared by the process or from the loader, and refresh() may replace them
 * later. Both ways end in apply(), which filters the feed for this host. The shared result holds
 * the unfiltered feed, so lists with different settings can start from it.
 */
#include "CrosswindleKit/CrosswindleList.h"

#include <QPointer>

CrosswindleList::CrosswindleList(CrosswindleConfig config, CrosswindleLoader loader, bool shareResult, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_loader(std::move(loader))
{
    if (shareResult && lastResult()) {
        // Signals sent from here reach nobody, as no one can be connected yet; an owner has to
        // read apps() itself.
        apply(lastResult()->first, lastResult()->second);
        return;
    }
    auto [feed, source] = m_loader.initial();
    if (!feed)
        return;
    apply(*feed, source);
    if (shareResult)
        lastResult() = Result{std::move(*feed), source};
}

std::optional<CrosswindleList::Result>& CrosswindleList::lastResult()
{
    static std::optional<Result> result;
    return result;
}

std::vector<CrosswindleEntry> CrosswindleList::visibleEntries(const CrosswindleFeed& feed,
                                                              const CrosswindleConfig& config)
{
    std::vector<CrosswindleEntry> visible;
    for (const CrosswindleEntry& entry : feed.apps) {
        if (entry.id == config.thisApp)
            continue;
        // Both ids have to be present; two missing ones are no match.
        if (config.bundleID && entry.bundleId && *config.bundleID == *entry.bundleId)
            continue;
        if (!config.isDirect && !entry.isAppStoreLink())
            continue;
        visible.push_back(entry);
    }
    return visible;
}

void CrosswindleList::apply(const CrosswindleFeed& feed, CrosswindleSource source)
{
    std::vector<CrosswindleEntry> apps = visibleEntries(feed, m_config);
    // Comparing first spares listeners a rebuild when a refresh brings the same entries.
    if (apps != m_apps) {
        m_apps = std::move(apps);
        emit appsChanged();
    }
    if (source != m_source) {
        m_source = source;
        emit sourceChanged();
    }
}

void CrosswindleList::refresh(std::function<void()> finished)
{
    if (!m_config.allowsNetwork) {
        if (finished)
            finished();
        return;
    }
    // The loader works on its own copy; the result is applied here, on the
    // main thread, where the client delivers it.
    const CrosswindleLoader loader = m_loader;
    // The list may be destroyed before the answer comes, so the callback holds a QPointer, which
    // is then null, and not a bare `this`.
    loader.refresh([list = QPointer<CrosswindleList>(this), finished = std::move(finished)](
                       std::optional<CrosswindleFeed> feed) {
        if (feed) {
            if (list)
                list->apply(*feed, CrosswindleSource::network);
            // Comes after apply(), because the feed is moved away here. It is stored also when the
            // list is gone or did not ask to share.
            lastResult() = Result{std::move(*feed), CrosswindleSource::cache};
        }
        if (finished)
            finished();
    });
}
