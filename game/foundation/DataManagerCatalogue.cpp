// DataManager's access to the question bank and its pictures, and the loading of the level list.
#include "game/foundation/DataManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/foundation/content/ContentParse.h"
#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

const std::shared_ptr<const LevelConfig>& DataManager::LevelAsset() const {
    return m_catalogue.LevelAsset();
}

const LevelItem* DataManager::GetLevelData(int nChapter, int nLevel, int nOrder) const {
    return m_catalogue.GetLevelData(nChapter, nLevel, nOrder);
}

const LevelItem* DataManager::GetLevelData(int nID) const {
    return m_catalogue.GetLevelData(nID);
}

int DataManager::MaxChapter() const {
    return m_catalogue.MaxChapter();
}

std::optional<std::string> DataManager::GetShareBgById(int nChapter) const {
    return m_catalogue.GetShareBgById(nChapter);
}

int DataManager::GetShareId() const {
    return m_catalogue.GetShareId(CurrentChapter());
}

std::optional<std::string> DataManager::GetSpriteByItemID(int itemId) const {
    return m_catalogue.GetSpriteByItemID(itemId);
}

void DataManager::InitGameInfo() {
    const Country* country = LanguageManager::instance->GetCountryData();
    if (!country) {
        Log::Write("[DataManager] no language bundle is active; there is no level list to play");
        return;
    }
    if (!m_settings.ResIsNative && ILevelContentSource::instance) {
        ILevelContentSource::instance->LoadLevelAssetAsync();
        return;
    }
    if (auto list = LoadLevelConfig(Engine::Instance()->Assets(), country->LevelWordData)) {
        m_catalogue.SetLevelAsset(std::move(list));
    }
}

void DataManager::LoadLevelImage(const std::string& imageName, Image& slot, std::function<void()> succAction,
                                 std::function<void()> failAction) {
    if (ILevelContentSource::instance) {
        ILevelContentSource::instance->LoadLevelImage(imageName, slot, std::move(succAction),
                                                      std::move(failAction));
        return;
    }
    std::string picture = "LevelImages/" + imageName;
    if (m_catalogue.IsNativeImage(imageName) && Engine::Instance()->Assets().FindPicture(picture)) {
        slot.SetPicture(picture);
        slot.GetNode().SetActive(true);
        if (succAction) {
            succAction();
        }
    } else if (failAction) {
        failAction();
    }
}

void DataManager::SetNetworkPrompt(INetworkPrompt& prompt, LifeToken life) {
    if (ILevelContentSource::instance) {
        ILevelContentSource::instance->SetNetworkPrompt(prompt, std::move(life));
    }
}

} // namespace Quenbrook
