#pragma once

#include "CrosswindleKit/CrosswindleConfig.h"
#include "CrosswindleKit/CrosswindleFeed.h"
#include "CrosswindleKit/CrosswindleLoader.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The list of the maker's other applications: filled at once from the best
// feed already on the machine, without the host itself, and refreshed over
// the network on request when the host allows it. Main thread only.
class CrosswindleList : public QObject
{
    Q_OBJECT

public:
    using Result = std::pair<CrosswindleFeed, CrosswindleSource>;

    // With `shareResult`, starts from the feed an earlier list of this
    // process found (reading no file) and records the one it finds.
    CrosswindleList(CrosswindleConfig config, CrosswindleLoader loader, bool shareResult, QObject* parent = nullptr);

    const std::vector<CrosswindleEntry>& apps() const { return m_apps; }
    CrosswindleSource source() const { return m_source; }
    const CrosswindleConfig& config() const { return m_config; }
    const CrosswindleLoader& loader() const { return m_loader; }

    // Does nothing when the network is not allowed (`finished` runs at once).
    // Otherwise the loader refreshes, and a new feed is shown with the source
    // `network` and remembered for later lists as `cache`; `finished` runs
    // when that is over, also when this list is gone by then.
    void refresh(std::function<void()> finished = {});

    // The feed of the process, shared by the lists that share results.
    static std::optional<Result>& lastResult();

    // Which of a feed's entries a host with `config` shows, in feed order.
    static std::vector<CrosswindleEntry> visibleEntries(const CrosswindleFeed& feed, const CrosswindleConfig& config);

signals:
    void appsChanged();
    void sourceChanged();

private:
    void apply(const CrosswindleFeed& feed, CrosswindleSource source);

    CrosswindleConfig m_config;
    CrosswindleLoader m_loader;
    std::vector<CrosswindleEntry> m_apps;
    CrosswindleSource m_source = CrosswindleSource::none;
};
