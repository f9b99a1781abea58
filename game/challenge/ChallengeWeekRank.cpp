// The week ranking: its views after each round, a fresh week, and the update at a day change,
// which folds in the last day played and draws the days the app was not opened.
#include <algorithm>

#include "engine/Engine.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/ChallengeSchedule.h"
#include "game/challenge/ChallengeValues.h"

namespace Quenbrook {

namespace V = ChallengeValues;

namespace {

constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kSaturday = 6;
constexpr int64_t kWeek = 7;

LocalDateTime Today() {
    return Engine::Instance()->GetClock().Now().Date();
}

bool AfterMondayRoundOne(ChallengeStatus status) {
    return AfterRoundOne(status) || status == ChallengeStatus::NEXT_DONE;
}

} // namespace

std::vector<ChallengeRankPlayer> ChallengeManager::CreateNewWeekRankPlayers() {
    std::vector<ChallengeRankPlayer> list;
    for (const auto* roster : {&m_tenPlayers, &m_otherPlayers}) {
        for (const ChallengeRankPlayer& rival : *roster) {
            list.push_back({0, rival.Nick, rival.AvatarID, 0, 0, false, rival.Role});
        }
    }
    const ChallengeRankPlayer& mine = GetMinePlayer();
    list.push_back({0, mine.Nick, mine.AvatarID, 0, 0, true, kRolePlayer});
    return list;
}

std::vector<ChallengeRankPlayer> ChallengeManager::GetWeekRank() {
    const LocalDateTime today = Today();
    if (today.DayOfWeek() == kMonday && AfterMondayRoundOne(m_status) && !WeekRankReset()) {
        // The new week starts once Monday's round 1 is over; until then last week's result stands.
        SetWeekRank("");
        SetWeekRankReset(true);
    }
    std::vector<ChallengeRankPlayer> week = ReadList(V::WeekRank, RankListKind::Ranking);
    if (week.empty()) {
        week = CreateNewWeekRankPlayers();
        WriteList(V::WeekRank, week);
    }
    if (AfterRoundOne(m_status)) {
        return WeekView(V::WeekDayRankFirst, V::WeekDayRankFirstFlag);
    }
    if (m_status == ChallengeStatus::NEXT_DONE) {
        return WeekView(V::WeekDayRankNext, V::WeekDayRankNextFlag);
    }
    return week;
}

std::vector<ChallengeRankPlayer> ChallengeManager::WeekView(const StoredValue<std::string>& view,
                                                            const StoredValue<bool>& flag) {
    if (m_values.Read(flag)) {
        if (std::vector<ChallengeRankPlayer> stored = ReadList(view, RankListKind::Ranking);
            !stored.empty()) {
            return stored;
        }
    }
    std::vector<ChallengeRankPlayer> week = ReadList(V::WeekRank, RankListKind::Ranking);
    AddScoresByNick(week, ReadList(V::DayRank, RankListKind::Ranking));
    RankingPass(week);
    WriteList(view, week);
    m_values.Write(flag, true);
    return week;
}

void ChallengeManager::CreateNewWeekRank() {
    SetWeekRank("");
    std::vector<ChallengeRankPlayer> week = CreateNewWeekRankPlayers();
    if (const int n = ChallengeSchedule::WeekdayFromMonday(Today()); n > 1) {
        AddDayScores(week, n - 1);
        RankingPass(week);
    }
    WriteList(V::WeekRank, week);
}

bool ChallengeManager::CloseDay(int playerScore) {
    if (std::vector<ChallengeRankPlayer> afterNext = ReadList(V::WeekDayRankNext, RankListKind::Ranking);
        !afterNext.empty()) {
        // The player saw the week after the last day's round 2: that is the week now.
        WriteList(V::WeekRank, afterNext);
        SetWeekDayRankNext("");
        return true;
    }
    if (!ReadList(V::WeekDayRankFirst, RankListKind::Ranking).empty()) {
        // Only the view after round 1 was seen: the last day's final scores are drawn now.
        std::vector<ChallengeRankPlayer> day = BuildDayList(playerScore);
        MergeBetter(day, ReadList(V::DayRank, RankListKind::Ranking));
        std::vector<ChallengeRankPlayer> week = ReadList(V::WeekRank, RankListKind::Ranking);
        if (week.empty()) {
            week = CreateNewWeekRankPlayers();
        }
        AddScoresByNick(week, day);
        RankingPass(week);
        WriteList(V::WeekRank, week);
        return true;
    }
    return false;
}

void ChallengeManager::CatchUp(int startDay, int endDay, bool lastDayClosed, int playerScore) {
    std::vector<ChallengeRankPlayer> week = ReadList(V::WeekRank, RankListKind::Ranking);
    const int from = startDay == kSunday ? kMonday : startDay;
    if (week.empty() || from > endDay) {
        return;
    }
    AddDayScores(week, endDay - from + 1);
    if (!lastDayClosed && playerScore > 0) {
        for (ChallengeRankPlayer& entry : week) {
            if (entry.IsMe) {
                entry.Score += playerScore;
            }
        }
    }
    RankingPass(week);
    WriteList(V::WeekRank, week);
}

void ChallengeManager::StartWeekWithDrawnDays(int days, int playerScore) {
    std::vector<ChallengeRankPlayer> week = CreateNewWeekRankPlayers();
    AddDayScores(week, days);
    if (playerScore > 0) {
        for (ChallengeRankPlayer& entry : week) {
            if (entry.IsMe) {
                entry.Score += playerScore;
            }
        }
    }
    RankingPass(week);
    WriteList(V::WeekRank, week);
}

void ChallengeManager::CreateWeekRank(const LocalDateTime& lastDay) {
    const LocalDateTime today = Today();
    const int64_t gap = today.DayNumber() - lastDay.Date().DayNumber();
    const int todayWd = today.DayOfWeek();
    const int lastWd = lastDay.DayOfWeek();
    const int played = BestRoundScore();
    const auto closeAndCatchUp = [&](int endDay, bool freshIfOpenFromMonday) {
        const bool closed = CloseDay(played);
        if (!closed && freshIfOpenFromMonday && (lastWd == kMonday || lastWd == kSunday)) {
            // The stored week may still be last week's result.
            WriteList(V::WeekRank, CreateNewWeekRankPlayers());
        }
        CatchUp(closed ? lastWd + 1 : lastWd, endDay, closed, played);
    };

    if (todayWd == kMonday) {
        if (AfterMondayRoundOne(m_status)) {
            SetWeekRank("");
            SetWeekRankReset(true);
            return;
        }
        SetWeekRankReset(false);
        if (gap == kWeek) {
            StartWeekWithDrawnDays(kSaturday, played);
        } else if (gap > kWeek) {
            CreateNewWeekRank();
        } else if (gap > 1) {
            closeAndCatchUp(kSaturday, false);
        }
        // A gap of one day: last week's final result stands.
        return;
    }
    if (todayWd == kSunday) {
        if (gap >= kWeek) {
            CreateNewWeekRank();
        } else {
            closeAndCatchUp(kSaturday, false);
        }
        return;
    }
    if (gap >= kWeek || todayWd <= lastWd) {
        SetWeekRank("");
        StartWeekWithDrawnDays(todayWd - 1, 0);
        return;
    }
    closeAndCatchUp(todayWd - 1, true);
}

} // namespace Quenbrook
