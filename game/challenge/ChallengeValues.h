#pragma once

#include <string>

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// Every value of the challenge mode in the save game. Each write is saved at once; the marked ones
// are handed on to the cloud save as well. The keys are the save game's format and never change.
namespace ChallengeValues {

using enum SaveMode;

// The daily stock of hearts a day change gives.
inline constexpr int kHeartInit = 3;
// Free hints a day, and hints a round.
inline constexpr int kPromptFreeInit = 2;
inline constexpr int kPromptCountInit = 2;
// A round's score before it is entered today.
inline constexpr int kNotEntered = -1;

inline constexpr IntRange kRoundScore{kNotEntered, std::numeric_limits<int>::max()};

// The date of the last day change, in the player store's date form.
inline const StoredValue<std::string> ResetCycle{"CE_ResetCycle", "", SaveAndMirror};
inline const StoredValue<int> CurrentHeart{"CE_CurrentHeart", kHeartInit, SaveAndMirror, kCount};
inline const StoredValue<int> CurrentFirst{"CE_CurrentFirst", kNotEntered, SaveAndMirror, kRoundScore};
inline const StoredValue<int> CurrentNext{"CE_CurrentNext", kNotEntered, SaveAndMirror, kRoundScore};
// The round being played.
inline const StoredValue<int> CurrentRight{"CE_CurrentRight", 0, Save, kCount};
inline const StoredValue<int> CurrentWrong{"CE_CurrentWrong", 0, Save, kCount};
inline const StoredValue<int> CurrentScore{"CE_CurrentScore", 0, Save, kCount};
inline const StoredValue<int> PromptCount{"CE_PromptCount", kPromptCountInit, Save, kCount};
inline const StoredValue<int> PromptFree{"CE_PromptFree", kPromptFreeInit, Save, kCount};
// Today's ranking, and whether it was made after round 1 and after round 2.
inline const StoredValue<std::string> DayRank{"CE_DayRank", "", Save};
inline const StoredValue<bool> DayRankFirstFlag{"CE_DayRankFirstFlag", false, Save};
inline const StoredValue<bool> DayRankNextFlag{"CE_DayRankNextFlag", false, Save};
// The week so far, and whether this week's Monday restart was done.
inline const StoredValue<std::string> WeekRank{"CE_WeekRank", "", Save};
inline const StoredValue<bool> WeekRankReset{"CE_WeekRankReset", false, Save};
// The week with today's scores added, after round 1 and after round 2.
inline const StoredValue<std::string> WeekDayRankFirst{"CE_WeekDayRankFirst", "", Save};
inline const StoredValue<bool> WeekDayRankFirstFlag{"CE_WeekDayRankFirstFlag", false, Save};
inline const StoredValue<std::string> WeekDayRankNext{"CE_WeekDayRankNext", "", Save};
inline const StoredValue<bool> WeekDayRankNextFlag{"CE_WeekDayRankNextFlag", false, Save};
// The day and week rewards were claimed.
inline const StoredValue<bool> DayRankGot{"CE_DayRankGot", false, SaveAndMirror};
inline const StoredValue<bool> WeekRankGot{"CE_WeekRankGot", false, SaveAndMirror};
// The day the lobby last refreshed on: a later one while it is open means midnight passed.
inline const StoredValue<std::string> DialogResetCycle{"CE_DialogResetCycle", "", Save};
// The generated rivals: ten regulars and twenty others.
inline const StoredValue<std::string> ConstPlayers{"CE_ConstPlayers", "", SaveAndMirror};
inline const StoredValue<std::string> RandomPlayers{"CE_RandomPlayers", "", SaveAndMirror};

} // namespace ChallengeValues
} // namespace Quenbrook
