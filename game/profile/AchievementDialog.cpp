#include "game/profile/AchievementDialog.h"

#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/profile/AchievementItem.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/AchievementPanel.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr int kLevelPrefix = 0;
constexpr int kTitle = 74;
constexpr int kHeading = 75;
} // namespace

void AchievementDialog::SetParts(const Parts& parts) {
    RequireParts("AchievementDialog", {{"TitleText", parts.TitleText},
                                       {"HeadingText", parts.HeadingText},
                                       {"NameText", parts.NameText},
                                       {"AvatarImage", parts.AvatarImage},
                                       {"LevelText", parts.LevelText},
                                       {"DiamondText", parts.DiamondText},
                                       {"BtClose", parts.BtClose},
                                       {"AchievementPanel", parts.Panel}});
    RequireParts("AchievementDialog", "AchievementLine", parts.Lines);
    m_parts = parts;
    m_parts.BtClose->AddListener([this] { OnClickClose(); });
}

void AchievementDialog::Show() {
    AchievementManager& manager = *AchievementManager::Instance;
    const DataManager& data = *DataManager::instance;
    const LanguageManager& language = *LanguageManager::instance;
    m_parts.Panel->GetNode().SetActive(false);
    m_parts.DiamondText->SetText(std::to_string(data.Diamond()));
    m_parts.TitleText->SetText(language.GetTextById(kTitle));
    m_parts.HeadingText->SetText(language.GetTextById(kHeading));
    ShowPlayer();
    // The level as the home screen numbers it; a save past the last level shows no number.
    const std::optional<int> level =
        data.Catalogue().DisplayedLevelNumber(data.CurrentChapter(), data.CurrentLevel());
    m_parts.LevelText->SetText(language.GetTextById(kLevelPrefix) + (level ? std::to_string(*level) : ""));
    const int score = manager.GetCurrentScore();
    manager.SetCurrent(score, manager.GetCurrentID(score));
    for (int k = 0; k < kLines; ++k) {
        m_parts.Lines[static_cast<size_t>(k)]->InitWithData(3 * k + 1);
    }
    ShowPanelEvent();
}

void AchievementDialog::ShowPlayer() {
    const AchievementManager& manager = *AchievementManager::Instance;
    m_parts.NameText->SetText(manager.CurrentNickName());
    m_parts.AvatarImage->SetPicture(AchievementManager::AvatarPicture(manager.CurrentAvatorID()));
}

void AchievementDialog::OnEnable() {
    DialogBase::OnEnable();
    const LifeToken life = GetNode().Life();
    EnumEventSystem::RegisterEvent(
        EnumEvent::Achievement, EventListener::Make(this, &AchievementDialog::OnClickAchievementItem, life));
    EnumEventSystem::RegisterEvent(EnumEvent::AchievementPlayer,
                                   EventListener::Make(this, &AchievementDialog::OnPlayerChanged, life));
}

void AchievementDialog::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::Achievement,
                                     EventListener::Make(this, &AchievementDialog::OnClickAchievementItem));
    EnumEventSystem::UnRegisterEvent(EnumEvent::AchievementPlayer,
                                     EventListener::Make(this, &AchievementDialog::OnPlayerChanged));
    DialogBase::OnDisable();
}

void AchievementDialog::OnClickAchievementItem(int /*key*/, const EventParams& params) {
    if (params && !params->empty()) {
        m_parts.Panel->InitWithData(params->front());
    }
}

void AchievementDialog::OnPlayerChanged(int /*key*/, const EventParams& /*params*/) {
    ShowPlayer();
}

void AchievementDialog::OnClickClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
