#include "game/profile/GamePlayerPanel.h"

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/ChallengeContent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/profile/PlayerIdentity.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/AvatarIcon.h"
#include "game/profile/NickName.h"
#include "game/profile/ProfileScene.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace {
constexpr const char* kNameTaken = "The name appears, please try again!";

void LogEvent(const std::string& name) {
    if (SdkManager::instance) {
        SdkManager::instance->LogEvent(name);
    }
}
} // namespace

std::string GamePlayerPanel::DicePicture(int face) {
    return "Profile/dice" + std::to_string(face);
}

Vec2 GamePlayerPanel::TilePosition(int rank) {
    constexpr float kStep = 140.0f;
    const int column = rank % 4;
    const int row = rank / 4;
    return {(static_cast<float>(column) - 1.5f) * kStep, -static_cast<float>(row) * kStep};
}

void GamePlayerPanel::SetParts(const Parts& parts) {
    m_parts = parts;
    m_parts.BtClose->AddListener([this] { OnClickClose(); });
    m_parts.BtNameRandom->AddListener([this] { OnClickNameRandom(); });
    m_parts.BtConfirm->AddListener([this] { OnClickConfirm(); });
    m_parts.NameInput->SetCharacterLimit(static_cast<int>(NickName::kMaxCharacters));
}

void GamePlayerPanel::Show() {
    AchievementManager& manager = *AchievementManager::Instance;
    m_roll.Kill();
    m_rolling = false;
    m_parts.DiceAnimator->Stop();
    m_parts.DiceAnimator->ResetToSetupPose();
    m_parts.BtNameRandom->SetInteractable(true);
    LanguageManager& language = *LanguageManager::instance;
    m_parts.TitleText->SetText(language.GetTextById(76));
    m_parts.NameTitleText->SetText(language.GetTextById(77));
    m_parts.AvatarTitleText->SetText(language.GetTextById(78));
    m_parts.ConfirmText->SetText(language.GetTextById(79));
    m_parts.NameInput->SetValue(manager.CurrentNickName());
    m_dice.Reset(Engine::Instance()->GetRandom());
    m_parts.DiceImage->SetPicture(DicePicture(m_dice.Face()));
    m_selectedId = manager.CurrentAvatorID();
    int rank = 0;
    for (int i = 0; i < kAvatars; ++i) {
        AvatarIcon& icon = *m_parts.AvatarIcons[static_cast<size_t>(i)];
        icon.InitWithData(i + 1, i + 1 == m_selectedId, true, false);
        if (icon.GetNode().ActiveSelf()) {
            icon.GetNode().SetLocalPosition(TilePosition(rank++));
        }
    }
    LogEvent("login:click:profile");
    GetNode().SetActive(true);
    ShowPanelEvent();
}

void GamePlayerPanel::OnEnable() {
    DialogBase::OnEnable();
    EnumEventSystem::RegisterEvent(
        EnumEvent::AchievementAvator,
        EventListener::Make(this, &GamePlayerPanel::ClickAvatorIconEvent, GetNode().Life()));
}

void GamePlayerPanel::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::AchievementAvator,
                                     EventListener::Make(this, &GamePlayerPanel::ClickAvatorIconEvent));
    // A roll cut short by the closing leaves the field as the player can use it again.
    m_roll.Kill();
    m_rolling = false;
    DialogBase::OnDisable();
}

void GamePlayerPanel::ClickAvatorIconEvent(int /*key*/, const EventParams& params) {
    if (!params || params->empty()) {
        return;
    }
    m_selectedId = params->front();
    for (AvatarIcon* icon : m_parts.AvatarIcons) {
        icon->SetSelect(icon->AvatorId() == m_selectedId);
    }
}

void GamePlayerPanel::OnClickNameRandom() {
    if (m_rolling) {
        return;
    }
    LogEvent("login:click:dice");
    m_rolling = true;
    m_parts.NameInput->SetEnabled(false);
    m_parts.DiceAnimator->Play(kDiceClip, false);
    std::shared_ptr<const NameConfig> names = LanguageManager::instance->GetNameConfig();
    static const std::vector<std::string> kNone;
    const NameDice::Roll roll =
        m_dice.Next(Engine::Instance()->GetRandom(), names ? names->BoyNameList : kNone,
                    names ? names->GirlNameList : kNone);
    m_roll = Tweens::Delay(
        kRollTime, [this, roll] { FinishRoll(roll); }, GetNode().Life());
}

void GamePlayerPanel::FinishRoll(const NameDice::Roll& roll) {
    m_rolling = false;
    m_parts.DiceImage->SetPicture(DicePicture(roll.Face));
    if (!roll.Name.empty()) {
        m_parts.NameInput->SetValue(roll.Name);
    }
    m_parts.NameInput->SetEnabled(true);
}

void GamePlayerPanel::OnClickConfirm() {
    AudioManager::PlayClick();
    AchievementManager& manager = *AchievementManager::Instance;
    const std::string oldNick = manager.CurrentNickName();
    const std::string newNick = NickName::Normalise(m_parts.NameInput->Value());
    if (newNick.empty()) {
        ProfileScene::FloatTips(TextOf("name_empty", "Escribe un nombre"));
        return;
    }
    const bool nameChanged = newNick != oldNick;
    if (nameChanged) {
        IPlayerRankings* rankings = PlayerRankings::Current();
        if (rankings && !rankings->CheckNick(newNick)) {
            ProfileScene::FloatTips(kNameTaken);
            return;
        }
        manager.SetCurrentNickName(newNick);
        m_parts.NameInput->SetValue(newNick);
    }
    if (m_selectedId != manager.CurrentAvatorID()) {
        for (AvatarIcon* icon : m_parts.AvatarIcons) {
            if (icon->AvatorId() != m_selectedId) {
                continue;
            }
            if (!icon->UnLock()) {
                // The panel stays open. A new name is stored already, so the rankings follow it
                // now: a later confirm starts from that name and would never rename them.
                if (nameChanged) {
                    AnnounceChange(oldNick);
                    ProfileScene::RefreshAvatarHeader();
                }
                return;
            }
            manager.SetCurrentAvatorID(m_selectedId);
            LogEvent("login:click:avatar" + std::to_string(m_selectedId));
            AnnounceChange(oldNick);
            CloseToHome();
            return;
        }
    }
    if (nameChanged) {
        AnnounceChange(oldNick);
    }
    CloseToHome();
}

void GamePlayerPanel::AnnounceChange(const std::string& oldNick) {
    if (IPlayerRankings* rankings = PlayerRankings::Current()) {
        rankings->ResetMinePlayer(oldNick);
    }
    EnumEventSystem::SendEvent(EnumEvent::AchievementPlayer);
    LogEvent("login:click:profileComit");
}

void GamePlayerPanel::CloseToHome() {
    ProfileScene::RefreshAvatarHeader();
    Close();
}

void GamePlayerPanel::OnClickClose() {
    AudioManager::PlayClick();
    CloseToHome();
}

} // namespace Quenbrook
