#include "game/Game.h"

#include "engine/Engine.h"
#include "engine/ui/BackKey.h"
#include "game/challenge/ChallengeHome.h"
#include "game/challenge/ChallengeMode.h"
#include "game/challenge/play/ChallengeScene.h"
#include "game/collection/CollectionFeature.h"
#include "game/daily/DailyFeature.h"
#include "game/faith/FaithFeature.h"
#include "game/faith/FaithManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/FaithEventManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/home/StartManager.h"
#include "game/home/StartScene.h"
#include "game/infinite/InfiniteHomeButton.h"
#include "game/infinite/InfiniteManager.h"
#include "game/infinite/InfiniteScene.h"
#include "game/level/MainScene.h"
#include "game/messages/HomeMessages.h"
#include "game/online/OnlineRewards.h"
#include "game/profile/ProfileFeature.h"
#include "game/resources/ResourceUpdate.h"
#include "game/services/SdkManager.h"
#include "game/social/SocialLogin.h"
#include "game/tasks/TaskFeature.h"
#include "game/tasks/TaskManager.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {
// Moves the music on every frame in every scene: a finished track hands over to the next.
class AudioTicker : public Component {
public:
    void Update(float deltaSeconds) override {
        if (AudioManager::instance) {
            AudioManager::instance->Update(deltaSeconds);
        }
    }
};
} // namespace

Game::Game(Engine& engine, const std::string& contentServer, const std::string& backend)
    : m_engine(engine), m_features(std::make_unique<Features>()) {
    SdkManager::CreateIfMissing().SetBackendAddress(backend);
    m_resources = std::make_unique<ResourceUpdate>(engine, contentServer);
    RegisterHomeMessages(*m_features, m_resources->Spreaders());
    RegisterScene("Start", BuildStartScene);
    RegisterScene("Main", BuildMainScene);
    RegisterOnlineRewards(engine, *m_features);
    m_audio = std::make_unique<AudioManager>(engine);
    m_engine.Scenes().PersistentRoot().AddChild("AudioManager").AddComponent<AudioTicker>();
    m_language = std::make_unique<LanguageManager>(engine);
    m_faith = std::make_unique<FaithManager>(engine);
    RegisterFaith(*m_features);
    m_language->SetInitGameInfoAction([] {
        if (DataManager::instance) {
            DataManager::instance->InitGameInfo();
        }
        // The faith's day starts with the game data, once the store and the services are up.
        if (FaithManager::Instance) {
            FaithManager::Instance->LoadFaithData();
        }
    });
    m_language->SetSavePlayerDataAction(
        [](const std::string& key, int value) { SdkManager::instance->SavePlayerData(key, value); });
    m_features->SetHomePlay([] {
        if (StartManager::instance) {
            StartManager::instance->OnClickBtPlay();
        }
    });
    RegisterTasks(engine, *m_features);
    RegisterChallengeMode(engine, *m_features);
    RegisterProfile(engine, *m_features);
    // The endless mode: its manager takes the language's statement bank now, and a refused bank
    // keeps its home button hidden.
    m_infinite = std::make_unique<InfiniteManager>(engine);
    m_infinite->Start();
    RegisterScene("Infinite", BuildInfiniteScene);
    m_features->AddHomeFeature(std::make_unique<InfiniteHomeButton>());
    RegisterScene("Challenge", BuildChallengeScene);
    RegisterChallengeHome(*m_features);
    RegisterDaily(engine, *m_features);
    RegisterCollection(*m_features);
    m_features->SetWheelButtonRefresh([] {
        if (StartManager::instance) {
            StartManager::instance->InitLuckyWheelButton();
        }
    });
    RegisterSocialLogin(*m_features);
    m_features->SetSocialButtonsRefresh([] {
        if (StartManager::instance) {
            StartManager::instance->RefreshBtns();
        }
    });
    m_features->SetSaveGameReload([] {
        if (TaskManager::Instance) {
            TaskManager::Instance->LoadData();
        }
    });
}

Game::~Game() {
    // The buses belong to this world: the next one starts with no listeners.
    EnumEventSystem::DestroyInstance();
    FaithEventManager::DestroyInstance();
    SdkManager::DestroyInstance();
}

void Game::RegisterScene(const std::string& name, void (*build)(Node& root)) {
    m_engine.Scenes().Register(name, [name, build](Node& root) {
        build(root);
        if (Features::instance) {
            Features::instance->NotifySceneStart(name);
        }
    });
}

void Game::Start() {
    m_engine.Scenes().LoadScene("Start");
}

bool Game::OnBackPressed() {
    return DeliverBackKey(m_engine.Scenes().Roots());
}

} // namespace Quenbrook
