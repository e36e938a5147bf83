/*
 * Decides from plain values alone, with no state kept between calls, so each rule can be checked
 * without opening a window. The host feeds in window candidates, the banner its badge label, and
 * the user driver the facts about a found update. Release-notes text is passed on to ReleaseNotes.
 */
#include "updatebanner/UpdateBannerLogic.h"

#include "selfupdate/ReleaseNotes.h"

namespace UpdateBannerLogic {

UpdateBannerRoute route(bool userInitiated, bool critical, bool informationOnly, bool enabled, bool hasWindow)
{
    if (userInitiated || critical || informationOnly || !enabled || !hasWindow)
        return UpdateBannerRoute::standard;
    return UpdateBannerRoute::banner;
}

UpdateBannerPlacement placement(bool hasTitleBar)
{
    return hasTitleBar ? UpdateBannerPlacement::titlebarAccessory : UpdateBannerPlacement::overlay;
}

// The limits themselves pass: a window of 360 by 160 qualifies, one of 359 by 160 does not.
bool isEligible(const UpdateWindowCandidate& window)
{
    // Written as "at least", so a size that is not a number fails.
    return window.isVisible && !window.isMiniaturized && (window.isMain || window.canBecomeMain)
        && window.isNormalLevel && !window.isSheet && !window.isPanel && !window.isUpdaterWindow
        && window.width >= minimumWindowWidth && window.height >= minimumWindowHeight;
}

std::optional<int> chooseWindow(const QList<UpdateWindowCandidate>& frontToBack)
{
    QList<UpdateWindowCandidate> eligible;
    for (const UpdateWindowCandidate& window : frontToBack) {
        if (isEligible(window))
            eligible.append(window);
    }
    if (eligible.isEmpty())
        return std::nullopt;
    for (const UpdateWindowCandidate& window : eligible) {
        if (window.isKey)
            return window.id;
    }
    // Reached when the key window is not eligible, for instance while a dialog is active.
    for (const UpdateWindowCandidate& window : eligible) {
        if (window.isMain)
            return window.id;
    }
    return eligible.first().id;
}

// The order of the list is fixed. An update already installing, with notes, gives whatsNew, later,
// install, because it can no longer be skipped.
QList<UpdateBannerAction> actions(UpdateBannerStage stage, bool hasNotes)
{
    QList<UpdateBannerAction> list;
    if (hasNotes)
        list.append(UpdateBannerAction::whatsNew);
    if (stage != UpdateBannerStage::installing)
        list.append(UpdateBannerAction::skip);
    list.append(UpdateBannerAction::later);
    list.append(UpdateBannerAction::install);
    return list;
}

std::optional<QString> badgeLabel(const std::optional<QString>& current, const QString& wanted)
{
    // With "1" wanted, no label, an empty one or "1" gives "1", while "3" gives nothing.
    if (!current || current->isEmpty() || *current == wanted)
        return wanted;
    return std::nullopt;
}

bool shouldClearBadge(const std::optional<QString>& current, const QString& ours, bool badgeIsOurs)
{
    // The flag alone is not enough: if our "1" has since become "4", the label stays.
    return badgeIsOurs && current && *current == ours;
}

QString releaseNotesText(const std::optional<QString>& description, const std::optional<QString>& format)
{
    return ReleaseNotes::plainText(description, format);
}

QString decodeEntities(const QString& text) { return ReleaseNotes::decodeEntities(text); }

} // namespace UpdateBannerLogic
