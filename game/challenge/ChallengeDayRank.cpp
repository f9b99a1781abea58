// The day ranking: generated day scores, the ranking pass and the two rankings of a day.
#include <algorithm>

#include "engine/Engine.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/ChallengeValues.h"

namespace Quenbrook {

namespace V = ChallengeValues;

namespace {

constexpr int kRankingSize = 31;

// Draws for a rival's day, [lowest, end): regulars score high, the others over a wider range.
constexpr int kRegularDrawLowest = 50;
constexpr int kOtherDrawLowest = 20;
constexpr int kDrawEnd = 90;

struct EstimatedPlace {
    // The bracket holds shares of the score above place 30 from this percentage up.
    double fromPercent;
    int lowest;
    // Exclusive; equal to lowest + 1 for a fixed place.
    int end;
};

// A player last of the 31 is told where they would stand among all players.
constexpr EstimatedPlace kEstimatedPlaces[] = {
    {95, 30, 40},     {90, 41, 60},     {85, 61, 80},     {80, 81, 100},    {75, 101, 200},
    {70, 201, 400},   {65, 401, 600},   {60, 601, 800},   {55, 801, 1000},  {50, 1001, 1500},
    {45, 1500, 2499}, {40, 2500, 2501}, {35, 3000, 3001}, {20, 5000, 5001},
};
constexpr int kFurthestPlace = 8000;

} // namespace

int ChallengeManager::FixScore(int s) {
    return s / 10 * 10 + (s % 10 <= 4 ? 5 : 0);
}

int ChallengeManager::DrawDayScore(int role) {
    const int lowest = role == kRoleRegular ? kRegularDrawLowest : kOtherDrawLowest;
    const int r = Engine::Instance()->GetRandom().Range(lowest, kDrawEnd);
    return FixScore(r * 250 / 100);
}

int ChallengeManager::HandleMinePlayerRank(int baseScore, int myScore) {
    // The player is last only behind 30 higher scores, so baseScore is above 0; a stored list
    // edited by hand is still placed, as if level with place 30.
    const double x = baseScore > 0 ? myScore * 100.0 / baseScore : 100.0;
    for (const EstimatedPlace& bracket : kEstimatedPlaces) {
        if (x >= bracket.fromPercent) {
            return bracket.end - bracket.lowest == 1
                       ? bracket.lowest
                       : Engine::Instance()->GetRandom().Range(bracket.lowest, bracket.end);
        }
    }
    return kFurthestPlace;
}

void ChallengeManager::RankingPass(std::vector<ChallengeRankPlayer>& list) {
    // Entries equal in score and role keep whole-list order (regulars, others, then the player)
    // whatever order a stored list came in, so a seed replays a ranking exactly.
    std::vector<std::pair<size_t, ChallengeRankPlayer>> keyed;
    keyed.reserve(list.size());
    for (ChallengeRankPlayer& entry : list) {
        keyed.emplace_back(WholeListPlace(entry), std::move(entry));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second.Score != b.second.Score) {
            return a.second.Score > b.second.Score;
        }
        return a.second.Role != b.second.Role ? a.second.Role < b.second.Role : a.first < b.first;
    });
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = std::move(keyed[i].second);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].Rank = static_cast<int>(i) + 1;
    }
    const std::string nick = GetMinePlayer().Nick;
    auto mine =
        std::find_if(list.begin(), list.end(), [&](const ChallengeRankPlayer& p) { return p.Nick == nick; });
    if (mine == list.end()) {
        return; // the record keeps its last place and score
    }
    m_minePlayer.Rank = mine->Rank;
    m_minePlayer.Score = mine->Score;
    if (mine->Rank == kRankingSize && list.size() == static_cast<size_t>(kRankingSize)) {
        m_minePlayer.Rank = HandleMinePlayerRank(list[kRankingSize - 2].Score, m_minePlayer.Score);
        mine->Rank = m_minePlayer.Rank;
    }
}

size_t ChallengeManager::WholeListPlace(const ChallengeRankPlayer& entry) const {
    if (entry.IsMe) {
        return kRegulars + kOthers;
    }
    const auto carries = [&](const ChallengeRankPlayer& rival) { return rival.Nick == entry.Nick; };
    auto regular = std::find_if(m_tenPlayers.begin(), m_tenPlayers.end(), carries);
    if (regular != m_tenPlayers.end()) {
        return static_cast<size_t>(regular - m_tenPlayers.begin());
    }
    auto other = std::find_if(m_otherPlayers.begin(), m_otherPlayers.end(), carries);
    // A name no roster knows (an edited list) goes after everyone of its score and role.
    return kRegulars + static_cast<size_t>(other - m_otherPlayers.begin()) +
           (other == m_otherPlayers.end() ? kOthers + 1 : 0);
}

std::vector<ChallengeRankPlayer> ChallengeManager::BuildDayList(int playerScore) {
    std::vector<ChallengeRankPlayer> list;
    for (const auto* roster : {&m_tenPlayers, &m_otherPlayers}) {
        for (const ChallengeRankPlayer& rival : *roster) {
            list.push_back({0, rival.Nick, rival.AvatarID, 0, DrawDayScore(rival.Role), false, rival.Role});
        }
    }
    const ChallengeRankPlayer& mine = GetMinePlayer();
    list.push_back({0, mine.Nick, mine.AvatarID, 0, playerScore, true, kRolePlayer});
    return list;
}

void ChallengeManager::MergeBetter(std::vector<ChallengeRankPlayer>& list,
                                   std::vector<ChallengeRankPlayer> earlier) {
    for (ChallengeRankPlayer& entry : list) {
        auto partner = std::find_if(earlier.begin(), earlier.end(),
                                    [&](const ChallengeRankPlayer& p) { return p.Nick == entry.Nick; });
        if (partner != earlier.end()) {
            entry.Score = std::max(entry.Score, partner->Score);
            earlier.erase(partner);
        }
    }
}

void ChallengeManager::AddScoresByNick(std::vector<ChallengeRankPlayer>& list,
                                       const std::vector<ChallengeRankPlayer>& day) {
    for (ChallengeRankPlayer& entry : list) {
        auto partner = std::find_if(day.begin(), day.end(),
                                    [&](const ChallengeRankPlayer& p) { return p.Nick == entry.Nick; });
        if (partner != day.end()) {
            entry.Score += partner->Score;
        }
    }
}

void ChallengeManager::AddDayScores(std::vector<ChallengeRankPlayer>& list, int days) {
    for (int day = 0; day < days; ++day) {
        for (ChallengeRankPlayer& entry : list) {
            if (!entry.IsMe) {
                entry.Score += DrawDayScore(entry.Role);
            }
        }
    }
}

int ChallengeManager::BestRoundScore() const {
    return std::max({CurrentFirst(), CurrentNext(), 0});
}

std::vector<ChallengeRankPlayer> ChallengeManager::GetTodayRank() {
    if (AfterRoundOne(m_status)) {
        if (DayRankFirstFlag()) {
            if (std::vector<ChallengeRankPlayer> stored = ReadList(V::DayRank, RankListKind::Ranking);
                !stored.empty()) {
                return stored;
            }
        }
        std::vector<ChallengeRankPlayer> list = BuildDayList(std::max(CurrentFirst(), 0));
        RankingPass(list);
        WriteList(V::DayRank, list);
        SetDayRankFirstFlag(true);
        return list;
    }
    if (m_status == ChallengeStatus::NEXT_DONE) {
        std::vector<ChallengeRankPlayer> afterFirst = ReadList(V::DayRank, RankListKind::Ranking);
        if (DayRankNextFlag() && !afterFirst.empty()) {
            return afterFirst;
        }
        std::vector<ChallengeRankPlayer> list = BuildDayList(BestRoundScore());
        MergeBetter(list, std::move(afterFirst));
        RankingPass(list);
        WriteList(V::DayRank, list);
        SetDayRankNextFlag(true);
        return list;
    }
    return {};
}

} // namespace Quenbrook
