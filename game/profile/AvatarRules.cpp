#include "game/profile/AvatarRules.h"

namespace Quenbrook::AvatarRules {

TileState Layout(const TileFacts& facts) {
    TileState state;
    if (facts.IsChallenge || facts.Avatar == 1) {
        state.Unlocked = true;
        return state;
    }
    if (facts.Avatar == 2) {
        state.Unlocked = true;
        state.Shown = facts.CheckInIconGot;
        return state;
    }
    if (facts.StoredUnlock) {
        state.Unlocked = true;
        return state;
    }
    if (facts.Selected) {
        state.Unlocked = true;
        state.StoreUnlock = true;
        return state;
    }
    state.ShowLock = true;
    if (!facts.Info) {
        return state;
    }
    const PlayerIconInfo& info = *facts.Info;
    if (info.Diamond == 0) {
        if (info.Chapter < facts.CurrentChapter) {
            state.ShowLock = false;
            state.Unlocked = true;
            state.StoreUnlock = true;
        } else {
            state.ChapterPart = info.Chapter;
        }
    } else {
        state.ChapterPart = info.Chapter;
        state.DiamondPart = info.Diamond;
    }
    return state;
}

UnlockDecision Decide(bool unlocked, const std::optional<PlayerIconInfo>& info, int currentChapter,
                      int diamonds) {
    if (unlocked) {
        return {};
    }
    if (!info) {
        return {UnlockResult::TooFewDiamonds, 0, 0};
    }
    if (currentChapter < info->Chapter) {
        return {UnlockResult::ChapterTooLow, 0, info->Chapter};
    }
    if (diamonds < info->Diamond) {
        return {UnlockResult::TooFewDiamonds, 0, 0};
    }
    return {UnlockResult::Open, info->Diamond, 0};
}

} // namespace Quenbrook::AvatarRules
