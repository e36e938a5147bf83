#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class UpdateBannerRoute { banner, standard };
enum class UpdateBannerStage { notDownloaded, downloaded, installing };
enum class UpdateBannerAction { whatsNew, skip, later, install };
enum class UpdateBannerChoice { install, later, skip, showFullWindow };
enum class UpdateBannerPlacement { titlebarAccessory, overlay };

// One window as the window choice sees it.
struct UpdateWindowCandidate
{
    int id = 0;
    bool isVisible = false;
    bool isMiniaturized = false;
    bool isKey = false;
    bool isMain = false;
    bool canBecomeMain = false;
    bool isNormalLevel = false;
    bool isSheet = false;
    bool isPanel = false;
    bool isUpdaterWindow = false;
    bool hasTitleBar = false;
    double width = 0;
    double height = 0;

    bool operator==(const UpdateWindowCandidate&) const = default;
};

// Every decision of the update bar that needs no window, badge or updater.
namespace UpdateBannerLogic {

inline constexpr double minimumWindowWidth = 360;
inline constexpr double minimumWindowHeight = 160;

// The bar only for a normal update found in the background while the bar is
// on and a window can carry it; everything else to the standard windows.
UpdateBannerRoute route(bool userInitiated, bool critical, bool informationOnly, bool enabled, bool hasWindow);
UpdateBannerPlacement placement(bool hasTitleBar);
bool isEligible(const UpdateWindowCandidate& window);
// Among the eligible windows, front to back: the key one, else the main
// one, else the frontmost.
std::optional<int> chooseWindow(const QList<UpdateWindowCandidate>& frontToBack);
QList<UpdateBannerAction> actions(UpdateBannerStage stage, bool hasNotes);
// The badge the bar sets, or none when someone else's label is showing.
std::optional<QString> badgeLabel(const std::optional<QString>& current, const QString& wanted);
// Only the bar's own, unchanged badge is taken down.
bool shouldClearBadge(const std::optional<QString>& current, const QString& ours, bool badgeIsOurs);
QString releaseNotesText(const std::optional<QString>& description, const std::optional<QString>& format);
QString decodeEntities(const QString& text);

} // namespace UpdateBannerLogic
