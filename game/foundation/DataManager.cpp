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
    // A transaction still open (its scene outlived this) saves what it held now.
    while (m_openTransactions > 0) {
        --m_openTransactions;
        m_values.EndBatch();
    }
}

DataManager::SaveTransaction::SaveTransaction() : m_data(DataManager::instance) {
    if (m_data) {
        ++m_data->m_openTransactions;
        m_data->m_values.BeginBatch();
    }
}

DataManager::SaveTransaction::~SaveTransaction() {
    if (m_data && DataManager::instance == m_data && m_data->m_openTransactions > 0) {
        --m_data->m_openTransactions;
        m_data->m_values.EndBatch();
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
    data.PayPendingChapterReward();
    if (ILevelContentSource::instance) {
        ILevelContentSource::instance->CheckAssetUpd();
    }
    return data;
}

} // namespace Quenbrook
