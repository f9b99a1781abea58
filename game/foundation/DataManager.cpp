#include "game/foundation/DataManager.h"

#include "engine/Engine.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

DataManager* DataManager::instance = nullptr;

DataManager::DataManager(GameSettings settings)
    : m_values(Engine::Instance()->Store(),
               [](const std::string& key, const ISettingsStore::Value& value) {
                   SdkManager::instance->SavePlayerData(key, value);
               }),
      m_settings(std::move(settings)) {
    instance = this;
    m_catalogue.SetShareBgArray(m_settings.ShareBgArray);
    m_catalogue.SetItemSpriteArray(m_settings.ItemSpriteArray);
    m_catalogue.SetNativeImages(m_settings.NativeImages);
}

DataManager::~DataManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

DataManager& DataManager::CreateIfMissing() {
    if (instance) {
        return *instance;
    }
    Engine& engine = *Engine::Instance();
    Node& node = engine.Scenes().PersistentRoot().AddChild("DataManager");
    DataManager& data = node.AddComponent<DataManager>(GameSettings::Load(engine.Assets()));
    data.SetGuideEnabledQuery([] { return LanguageManager::instance->IsGuideEnabled(); });
    return data;
}

} // namespace Quenbrook
