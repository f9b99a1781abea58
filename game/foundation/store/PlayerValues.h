#pragma once

#include <string>

#include "game/foundation/content/PropType.h"
#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// Every value of the player's save game that DataManager keeps: the keys are the save game's
// format and never change.
namespace PlayerValues {

using enum SaveMode;

inline const StoredValue<int> Diamond{"Diamond", 500, SaveAndMirror};
inline const StoredValue<int> PropHint{"PropHint", 1, SaveAndMirror};
inline const StoredValue<int> PropTime{"PropTime", 1, SaveAndMirror};
inline const StoredValue<int> PropDeleteAnswer{"PropDeleteAnswer", 1, SaveAndMirror};
// The position in the question bank; the keys kept their first language's name.
inline const StoredValue<int> CurrentChapter{"EnglishCurrentChapter", 1, SaveAndMirror};
inline const StoredValue<int> CurrentLevel{"EnglishCurrentLevel", 1, SaveAndMirror};
inline const StoredValue<int> CurrentOrder{"EnglishCurrentOrder", 0, SaveAndMirror};
inline const StoredValue<int> PicPieces{"PicPieces", 0, SaveAndMirror};
// The level tutorial is done, and how far it got.
inline const StoredValue<bool> GuideNormal{"SP_GuideNormal", false, SaveAndMirror};
inline const StoredValue<int> GuideNormalStep{"SP_GuideNormalStep", 0, SaveAndMirror};
// The player has been sent to rate the game.
inline const StoredValue<bool> GuideRateGame{"currentisratedgame", false, SaveAndMirror};
// "Dialy" is the daily check-in: the days claimed in this round and the date of the last claim.
inline const StoredValue<int> DialyRewarded{"DialyRewarded", 0, SaveAndMirror};
inline const StoredValue<std::string> DialyRewardedTime{"DialyRewardedTime", "", SaveAndMirror};
inline const StoredValue<std::string> LastHomeInterstitialTime{"LastHomeInterstitialTime", "", SaveAndMirror};
inline const StoredValue<bool> FacebookGoldReceived{"FacebookGoldReceived", false, SaveAndMirror};
// The free-diamonds video dialog has been shown.
inline const StoredValue<bool> IsShowVideoDialog{"diamondfreedialogisshow", false, Mirror};
// 0 while the player is in the first week of check-ins.
inline const StoredValue<int> FirstWeek{"playgamefirstweek", 0, Mirror};
// The check-in reward of the head icon has been taken.
inline const StoredValue<bool> DialyHeadIconState{"dialyrewardheadiconisget", false, Mirror};
// The version of the level pictures on this device; a fresh install reads the content's version.
inline const StoredValue<std::string> NativeResVer{"qb_NativeResVer", "", Save};

inline const StoredValue<int> ThemeBackId{"gamebackthemeid", 0, None};
inline const StoredValue<int> ThemeButtonId{"gamebuttonthemeid", 0, None};
inline const StoredValue<int> ThemeFontId{"gamefontkthemeid", 1, None};

// The free prop videos: the day they count for, and one counter per prop.
inline constexpr int kFreeVideosPerDay = 3;
inline const StoredValue<std::string> DropAdDay{"dropadcountdayinfo", "", None};
inline StoredValue<int> DropAdCount(PropType type) {
    return {"drop" + PropTypeName(type) + "adcount", kFreeVideosPerDay, None};
}

// A collection gift has been claimed.
inline StoredValue<bool> CollectGiftState(int id) {
    return {"collectgift" + std::to_string(id) + "state", false, None};
}

} // namespace PlayerValues
} // namespace Quenbrook
