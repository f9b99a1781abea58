#pragma once

#include <optional>

#include "game/profile/PlayerIconConfig.h"

namespace Quenbrook::AvatarRules {

// What an avatar tile shows when it is laid out.
struct TileState {
    bool Shown = true;
    bool Unlocked = false;
    // The tile found it open (the chapter is passed, or it is the selected one): store it.
    bool StoreUnlock = false;
    bool ShowLock = false;
    int ChapterPart = 0; // 0: the chapter condition is hidden
    int DiamondPart = 0; // 0: the price is hidden
};

struct TileFacts {
    int Avatar = 1;
    bool Selected = false;
    bool IsChallenge = false;
    // The daily check-in has given avatar 2.
    bool CheckInIconGot = false;
    bool StoredUnlock = false;
    int CurrentChapter = 1;
    // The record of this avatar; none when the config is missing or broken.
    std::optional<PlayerIconInfo> Info;
};
TileState Layout(const TileFacts& facts);

// What confirming a locked avatar does.
enum class UnlockResult { Open, ChapterTooLow, TooFewDiamonds };
struct UnlockDecision {
    UnlockResult Result = UnlockResult::Open;
    int Price = 0;       // diamonds to pay when Open
    int NeedChapter = 0; // for the "collect_6" tip when ChapterTooLow
};
// A locked avatar without a record can never be bought.
UnlockDecision Decide(bool unlocked, const std::optional<PlayerIconInfo>& info, int currentChapter,
                      int diamonds);

} // namespace Quenbrook::AvatarRules
