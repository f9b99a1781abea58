#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/ChallengeValues.h"
#include "game/challenge/RankListText.h"
#include "game/foundation/DataManager.h"

namespace Quenbrook::Testing {

// Days of one week of the calendar the tests play in.
inline constexpr LocalDateTime kMonday{2026, 12, 21, 0, 0, 0};

inline LocalDateTime Day(int fromMonday, int hour = 7, int minute = 0, int second = 0) {
    LocalDateTime day = LocalDateTime::FromSeconds(kMonday.ToSeconds() + int64_t{fromMonday} * 86400);
    day.hour = hour;
    day.minute = minute;
    day.second = second;
    return day;
}

inline std::vector<std::string> RivalNames() {
    std::vector<std::string> names;
    for (const char* name :
         {"José",  "Iñigo",  "Álvaro", "Andrés", "Pablo",  "Javier", "Sergio", "Rubén",  "Hugo",  "Martín",
          "Diego", "Adrián", "Mario",  "Manuel", "Raúl",   "Óscar",  "Víctor", "Iván",   "María", "Lucía",
          "Sofía", "Paula",  "Laura",  "Marta",  "Carmen", "Elena",  "Sara",   "Alba",   "Irene", "Raquel",
          "Inés",  "Julia",  "Rocío",  "Nuria",  "Pilar",  "Teresa", "Isabel", "Ángela", "Eva",   "Celia"}) {
        names.emplace_back(name);
    }
    return names;
}

// A world with a settings store and a challenge manager started on the test names.
struct ChallengeFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    ChallengeManager* challenge = nullptr;
    std::vector<std::string> log;
    int sink = 0;

    void SetUp() override {
        EngineSetup setup;
        setup.clock = Clock::Simulated(Day(2)); // a Wednesday
        setup.seed = 11;
        engine = std::make_unique<Engine>(std::move(setup));
        sink = Log::AddSink([this](const std::string& line) { log.push_back(line); });
        challenge = &StartManager();
    }
    void TearDown() override { Log::RemoveSink(sink); }

    // A manager as the game makes it at a start, on the store as it stands.
    ChallengeManager& StartManager() {
        ChallengeManager& made =
            engine->Scenes().PersistentRoot().AddChild("ChallengeManager").AddComponent<ChallengeManager>();
        made.Init(std::make_shared<LevelConfig>(), RivalNames());
        return made;
    }

    void At(const LocalDateTime& now) { engine->GetClock().SetNow(now); }
    // One refresh of the lobby.
    void Refresh() {
        challenge->CheckStatus();
        challenge->CheckReset();
    }
    void RefreshAt(const LocalDateTime& now) {
        At(now);
        Refresh();
    }
    std::vector<ChallengeRankPlayer> Stored(const StoredValue<std::string>& key) const {
        return RankListText::Read(engine->Store().GetString(key.key, ""), RankListKind::Ranking).list;
    }
    void Store(const StoredValue<std::string>& key, const std::vector<ChallengeRankPlayer>& list) {
        engine->Store().SetString(key.key, RankListText::Write(list));
    }
    // The player's last day change was `day`, with these round scores.
    void LastDayWas(const LocalDateTime& day, int first, int next) {
        challenge->SetResetCycle(DataManager::DateText(day));
        challenge->SetCurrentFirst(first);
        challenge->SetCurrentNext(next);
    }
    // A week list in whole-list order with every rival on `score` and the player on `mine`.
    std::vector<ChallengeRankPlayer> WeekWith(int score, int mine) {
        std::vector<ChallengeRankPlayer> week = challenge->CreateNewWeekRankPlayers();
        for (ChallengeRankPlayer& entry : week) {
            entry.Score = entry.IsMe ? mine : score;
        }
        return week;
    }
    static const ChallengeRankPlayer* Find(const std::vector<ChallengeRankPlayer>& list,
                                           const std::string& nick) {
        for (const ChallengeRankPlayer& entry : list) {
            if (entry.Nick == nick) {
                return &entry;
            }
        }
        return nullptr;
    }
    static const ChallengeRankPlayer& Mine(const std::vector<ChallengeRankPlayer>& list) {
        for (const ChallengeRankPlayer& entry : list) {
            if (entry.IsMe) {
                return entry;
            }
        }
        static const ChallengeRankPlayer none;
        ADD_FAILURE() << "no entry of the player";
        return none;
    }
    size_t LinesWith(const std::string& text) const {
        return static_cast<size_t>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

// Each rival's score grew by `days` drawn days (and `extra` more at most) from `before` to `after`.
inline void ExpectDrawnDays(const std::vector<ChallengeRankPlayer>& before,
                            const std::vector<ChallengeRankPlayer>& after, int days, int extraAtLeast = 0,
                            int extraAtMost = 0) {
    ASSERT_EQ(after.size(), 31u);
    for (const ChallengeRankPlayer& entry : after) {
        if (entry.IsMe) {
            continue;
        }
        const ChallengeRankPlayer* old = ChallengeFixture::Find(before, entry.Nick);
        ASSERT_NE(old, nullptr) << entry.Nick;
        const int lowest = entry.Role == kRoleRegular ? 120 : 50;
        const int grew = entry.Score - old->Score;
        EXPECT_GE(grew, days * lowest + extraAtLeast) << entry.Nick;
        EXPECT_LE(grew, days * 225 + extraAtMost) << entry.Nick;
        EXPECT_EQ(grew % 5, 0) << entry.Nick;
    }
}

} // namespace Quenbrook::Testing
