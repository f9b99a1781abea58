#pragma once

#include <limits>
#include <string>

#include "game/foundation/content/PropType.h"
#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// Every value of the player's save game that DataManager keeps: the keys are the save game's
// format and never change.
namespace PlayerValues {

using enum SaveMode;

// Chapters and levels count from 1.
inline constexpr IntRange kFirstOne{1, std::numeric_limits<int>::max()};

inline const StoredValue<int> Diamond{"Diamond", 500, SaveAndMirror, kCount};
inline const StoredValue<int> PropHint{"PropHint", 1, SaveAndMirror, kCount};
inline const StoredValue<int> PropTime{"PropTime", 1, SaveAndMirror, kCount};
inline const StoredValue<int> PropDeleteAnswer{"PropDeleteAnswer", 1, SaveAndMirror, kCount};
// The position in the question bank (the keys keep their first language's name): chapter and
// level, 1-based, and the highest question order of the level answered right.
inline const StoredValue<int> CurrentChapter{"EnglishCurrentChapter", 1, SaveAndMirror, kFirstOne};
inline const StoredValue<int> CurrentLevel{"EnglishCurrentLevel", 1, SaveAndMirror, kFirstOne};
inline const StoredValue<int> CurrentOrder{"EnglishCurrentOrder", 0, SaveAndMirror, kCount};
// Levels finished in total: each is one puzzle piece, four make a picture.
inline const StoredValue<int> PicPieces{"PicPieces", 0, SaveAndMirror, kCount};
// The level tutorial is finished, and the step it reached.
inline const StoredValue<bool> GuideNormal{"SP_GuideNormal", false, SaveAndMirror};
inline const StoredValue<int> GuideNormalStep{"SP_GuideNormalStep", 0, SaveAndMirror, kCount};
// The player gave four or five stars and was sent to the store page; the prompt is not offered again.
inline const StoredValue<bool> GuideRateGame{"currentisratedgame", false, SaveAndMirror};
// "Dialy" is the daily check-in: its state, and the date of the last check-in.
inline const StoredValue<int> DialyRewarded{"DialyRewarded", 0, SaveAndMirror, kCount};
inline const StoredValue<std::string> DialyRewardedTime{"DialyRewardedTime", "", SaveAndMirror};
inline const StoredValue<std::string> LastHomeInterstitialTime{"LastHomeInterstitialTime", "", SaveAndMirror};
// The one-time diamonds for the social-network login were paid.
inline const StoredValue<bool> FacebookGoldReceived{"FacebookGoldReceived", false, SaveAndMirror};
// The player asked not to see the free-diamonds dialog again; the video then plays at once.
inline const StoredValue<bool> IsShowVideoDialog{"diamondfreedialogisshow", false, Mirror};
// 0 while the player is in the first week of check-ins.
inline const StoredValue<int> FirstWeek{"playgamefirstweek", 0, SaveAndMirror};
// The check-in avatar icon was received.
inline const StoredValue<bool> DialyHeadIconState{"dialyrewardheadiconisget", false, SaveAndMirror};
// The version of the level pack stored on this device; a fresh install reads the content's version.
inline const StoredValue<std::string> NativeResVer{"qb_NativeResVer", "", Save};

// The theme indexes: background, answer buttons, text colours ("fontk" is how the key is spelt).
// A choice the player makes in the theme dialog is kept at once.
inline const StoredValue<int> ThemeBackId{"gamebackthemeid", 0, Save, kCount};
inline const StoredValue<int> ThemeButtonId{"gamebuttonthemeid", 0, Save, kCount};
inline const StoredValue<int> ThemeFontId{"gamefontkthemeid", 1, Save, kCount};

// The diamonds of a chapter reward whose dialog opened (and moved the player on) but never paid:
// the game was killed with it open. The next start pays them.
inline const StoredValue<int> ChapterRewardPending{"qb_ChapterRewardPending", 0, SaveAndMirror, kCount};

// The free prop videos ("drop" ads): the day the counters were last read, and the videos left
// today for each prop.
inline constexpr int kFreeVideosPerDay = 3;
inline const StoredValue<std::string> DropAdDay{"dropadcountdayinfo", "", None};
inline StoredValue<int> DropAdCount(PropType type) {
    return {"drop" + PropTypeName(type) + "adcount", kFreeVideosPerDay, None, {0, kFreeVideosPerDay}};
}

// The collection gift with this id was claimed. Saved at once: a claim lost in a crash after the
// payment would let the gift pay a second time.
inline StoredValue<bool> CollectGiftState(int id) {
    return {"collectgift" + std::to_string(id) + "state", false, Save};
}

} // namespace PlayerValues
} // namespace Quenbrook
