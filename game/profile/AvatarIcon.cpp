#include "game/profile/AvatarIcon.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/store/PlayerValues.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/AvatarRules.h"
#include "game/profile/ProfileScene.h"

namespace Quenbrook {

void AvatarIcon::InitWithData(int avatorId, bool isSelected, bool clickEnable, bool isChallenge) {
    AchievementManager& manager = *AchievementManager::Instance;
    m_id = avatorId;
    m_clickEnable = clickEnable;
    m_parts.Lock->SetActive(false);
    SetSelect(isSelected);
    m_parts.Face->SetPicture(AchievementManager::AvatarPicture(avatorId));

    AvatarRules::TileFacts facts;
    facts.Avatar = avatorId;
    facts.Selected = isSelected;
    facts.IsChallenge = isChallenge;
    facts.CheckInIconGot = DataManager::instance && DataManager::instance->GetDialyHeadIconState();
    facts.StoredUnlock = avatorId >= 3 && manager.GetAvatorIconUnlock(avatorId);
    facts.CurrentChapter = manager.CurrentChapter();
    if (avatorId >= 3 && !facts.StoredUnlock && !isSelected && !isChallenge) {
        facts.Info = manager.GetAvatorIconInfo(avatorId - 1);
    }
    const AvatarRules::TileState state = AvatarRules::Layout(facts);
    GetNode().SetActive(state.Shown);
    m_unlocked = state.Unlocked;
    if (state.StoreUnlock) {
        manager.SetAvatorIconUnlock(avatorId);
    }
    m_parts.Lock->SetActive(state.ShowLock);
    m_parts.ChapterPart->SetActive(state.ChapterPart > 0);
    m_parts.ChapterText->SetText(std::to_string(state.ChapterPart));
    m_parts.DiamondPart->SetActive(state.DiamondPart > 0);
    m_parts.DiamondText->SetText(std::to_string(state.DiamondPart));
}

void AvatarIcon::SetSelect(bool selected) {
    m_selected = selected;
    m_parts.Cover->SetActive(!selected);
    m_parts.SelectFrame->SetActive(selected);
    m_parts.SelectFrame2->SetActive(selected);
}

void AvatarIcon::OnClickAvatorIcon() {
    if (m_clickEnable && !m_selected) {
        EnumEventSystem::SendEvent(EnumEvent::AchievementAvator, EventArgs(m_id));
    }
}

bool AvatarIcon::UnLock() {
    if (m_unlocked) {
        return true;
    }
    AchievementManager& manager = *AchievementManager::Instance;
    const int diamonds = DataManager::instance ? DataManager::instance->Diamond() : 0;
    const AvatarRules::UnlockDecision decision =
        AvatarRules::Decide(false, manager.GetAvatorIconInfo(m_id - 1), manager.CurrentChapter(), diamonds);
    switch (decision.Result) {
    case AvatarRules::UnlockResult::ChapterTooLow:
        ProfileScene::FloatTips(ProfileScene::TextWithNumber("collect_6", decision.NeedChapter));
        return false;
    case AvatarRules::UnlockResult::TooFewDiamonds:
        return false;
    case AvatarRules::UnlockResult::Open:
        break;
    }
    // The avatar is stored before the payment: a crash between the two never charges for nothing.
    manager.SetAvatorIconUnlock(m_id);
    if (decision.Price > 0 && DataManager::instance) {
        DataManager::instance->AddDiamond(-decision.Price);
        ProfileScene::RefreshHead();
    }
    m_parts.Lock->SetActive(false);
    m_unlocked = true;
    return true;
}

} // namespace Quenbrook
