#include "game/profile/AchievementManager.h"

#include "engine/Engine.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/store/PlayerValues.h"
#include "game/profile/NickName.h"
#include "game/profile/ProfileValues.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace {
std::string PictureAt(const std::vector<std::string>& pictures, int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        return "";
    }
    return pictures[static_cast<size_t>(index)];
}
} // namespace

AchievementManager::AchievementManager()
    : m_values(Engine::Instance()->Store(), [](const std::string& key, const ISettingsStore::Value& value) {
          if (SdkManager::instance) {
              SdkManager::instance->SavePlayerData(key, value);
          }
      }) {
    Instance = this;
    PlayerIdentity::Register(this);
    Init();
}

AchievementManager::~AchievementManager() {
    if (Instance == this) {
        Instance = nullptr;
        PlayerIdentity::Register(nullptr);
    }
}

void AchievementManager::Init() {
    if (m_achievements.empty()) {
        m_achievements.assign(Achievements::kList.begin(), Achievements::kList.end());
    }
}

Achievement AchievementManager::Get(int id) const {
    for (const Achievement& achievement : m_achievements) {
        if (achievement.ID == id) {
            return achievement;
        }
    }
    return {};
}

int AchievementManager::CurrentChapter() const {
    return m_values.Read(PlayerValues::CurrentChapter);
}

int AchievementManager::GetCurrentScore() const {
    return Achievements::ProgressScore(CurrentChapter(), m_values.Read(PlayerValues::CurrentLevel),
                                       m_values.Read(PlayerValues::CurrentOrder));
}

std::optional<PlayerIconInfo> AchievementManager::GetAvatorIconInfo(int id) {
    if (!m_iconConfig) {
        m_iconConfig = PlayerIconConfigs::Load(Engine::Instance()->Assets());
    }
    for (const PlayerIconInfo& info : m_iconConfig->PlayerIcons) {
        if (info.Id == id) {
            return info;
        }
    }
    return std::nullopt;
}

bool AchievementManager::GetAvatorIconUnlock(int id) const {
    return m_values.Read(ProfileValues::AvatorIconUnlock(id));
}

void AchievementManager::SetAvatorIconUnlock(int id) {
    m_values.Write(ProfileValues::AvatorIconUnlock(id), true);
}

std::string AchievementManager::CurrentNickName() const {
    return m_values.Read(PlayerIdentityValues::CurrentNickName);
}

bool AchievementManager::SetCurrentNickName(const std::string& name) {
    const std::string stored = NickName::Normalise(name);
    if (stored.empty()) {
        return false;
    }
    m_values.Write(PlayerIdentityValues::CurrentNickName, stored);
    return true;
}

int AchievementManager::CurrentAvatorID() const {
    const int id = m_values.Read(PlayerIdentityValues::CurrentAvatorID);
    return id >= 1 && id <= PlayerIconConfigs::kAvatars ? id : 1;
}

void AchievementManager::SetCurrentAvatorID(int id) {
    if (id >= 1 && id <= PlayerIconConfigs::kAvatars) {
        m_values.Write(PlayerIdentityValues::CurrentAvatorID, id);
    }
}

std::string AchievementManager::CurrentShareData() const {
    return m_values.Read(ProfileValues::CurrentShareData);
}

bool AchievementManager::IsShared(int achievementId) const {
    const std::string shared = "," + CurrentShareData();
    return shared.find("," + std::to_string(achievementId) + ",") != std::string::npos;
}

void AchievementManager::AddShared(int achievementId) {
    if (!IsShared(achievementId)) {
        m_values.Write(ProfileValues::CurrentShareData,
                       CurrentShareData() + std::to_string(achievementId) + ",");
    }
}

std::string AchievementManager::AvatarPicture(int avatar) {
    return DataManager::instance ? PictureAt(DataManager::instance->Settings().AvatorSpriteArray, avatar - 1)
                                 : "";
}

std::string AchievementManager::AchievementPicture(int id, bool reached) {
    if (!DataManager::instance) {
        return "";
    }
    const GameSettings& settings = DataManager::instance->Settings();
    return PictureAt(reached ? settings.AchievementSpriteArray : settings.AchievementGraySpriteArray, id - 1);
}

} // namespace Quenbrook
