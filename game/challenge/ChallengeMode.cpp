#include "game/challenge/ChallengeMode.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "game/challenge/ChallengeManager.h"
#include "game/foundation/profile/PlayerIdentity.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

nlohmann::json ListAnswer(const std::vector<ChallengeRankPlayer>& list) {
    nlohmann::json entries = nlohmann::json::array();
    for (const ChallengeRankPlayer& p : list) {
        entries.push_back({{"Gender", p.Gender},
                           {"Nick", p.Nick},
                           {"AvatarID", p.AvatarID},
                           {"Rank", p.Rank},
                           {"Score", p.Score},
                           {"IsMe", p.IsMe},
                           {"Role", p.Role}});
    }
    return {{"ok", true}, {"list", entries}};
}

nlohmann::json ChallengeCommand(const std::string& rest) {
    ChallengeManager* challenge = ChallengeManager::instance;
    if (!challenge || !challenge->IsInitialised()) {
        return {{"ok", false}, {"error", "challenge off"}};
    }
    if (rest.empty()) {
        // One refresh of the lobby: the status first, since the day change reads it.
        challenge->CheckStatus();
        challenge->CheckReset();
        return {{"ok", true},
                {"status", ChallengeStatusName(challenge->Status())},
                {"mode", ChallengeModeName(challenge->Mode())}};
    }
    if (rest == "today") {
        return ListAnswer(challenge->GetTodayRank());
    }
    if (rest == "week") {
        return ListAnswer(challenge->GetWeekRank());
    }
    return {{"ok", false}, {"error", "usage: challenge [today|week]"}};
}

// The profile's way to the rankings, looked up at each use: the manager belongs to the world.
class ManagerRankings : public IPlayerRankings {
public:
    bool CheckNick(const std::string& nick) const override {
        return !ChallengeManager::instance || ChallengeManager::instance->CheckNick(nick);
    }
    void ResetMinePlayer(const std::string& oldNick) override {
        if (ChallengeManager::instance) {
            ChallengeManager::instance->ResetMinePlayer(oldNick);
        }
    }
};

} // namespace

void RegisterChallengeMode(Engine& engine, Features& features) {
    engine.Scenes().PersistentRoot().AddChild("ChallengeManager").AddComponent<ChallengeManager>();
    static ManagerRankings rankings;
    PlayerRankings::Register(&rankings);
    features.OnSceneStart([](const std::string& scene) {
        ChallengeManager* challenge = ChallengeManager::instance;
        if (!challenge) {
            return;
        }
        // The first scene has started the language, which decides whether the mode runs.
        if (!challenge->IsInitialised() && LanguageManager::instance &&
            LanguageManager::instance->IsChallengeEnbled()) {
            challenge->Init();
        }
        if (scene == "Main") {
            challenge->SetMode(ChallengeMode::None);
        }
    });
    engine.ExtraDriverCommands().Add("challenge", ChallengeCommand);
}

} // namespace Quenbrook
