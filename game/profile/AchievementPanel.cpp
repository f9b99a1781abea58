#include "game/profile/AchievementPanel.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/Achievements.h"
#include "game/profile/ProfileScene.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook {

namespace {
constexpr int kLockedTitle = 80;
constexpr int kLockedTip = 81;
constexpr int kReachedTitle = 82;
} // namespace

void AchievementPanel::SetParts(const Parts& parts) {
    RequireParts("AchievementPanel", {{"TitleText", parts.TitleText},
                                      {"TipText", parts.TipText},
                                      {"Background", parts.Background},
                                      {"Foreground", parts.Foreground},
                                      {"Badge", parts.Badge},
                                      {"FillImage", parts.FillImage},
                                      {"ScoreText", parts.ScoreText},
                                      {"BtShare", parts.BtShare},
                                      {"BtClose", parts.BtClose},
                                      {"DiamondFly", parts.DiamondFly},
                                      {"DiamondIcon", parts.DiamondIcon},
                                      {"DiamondText", parts.DiamondText}});
    m_parts = parts;
    m_parts.BtShare->AddListener([this] { OnClickShare(); });
    m_parts.BtClose->AddListener([this] { OnClickClose(); });
}

void AchievementPanel::InitWithData(int id) {
    const AchievementManager& manager = *AchievementManager::Instance;
    const LanguageManager& language = *LanguageManager::instance;
    m_id = id;
    m_sharing = false;
    m_parts.BtShare->GetNode().SetActive(false);
    m_parts.Badge->GetNode().SetActive(true);
    m_parts.Foreground->SetActive(false);
    m_parts.DiamondFly->GetNode().SetActive(false);
    RefreshDiamonds();
    const Achievement achievement = manager.Get(id);
    const Achievements::TileView view = Achievements::ViewOf(id, manager.CurrentID(), manager.CurrentScore());
    m_parts.Badge->SetPicture(AchievementManager::AchievementPicture(id, view.Reached));
    m_parts.FillImage->SetFillAmount(view.Fill);
    m_parts.ScoreText->SetText(view.ScoreText);
    if (view.Reached) {
        m_parts.TitleText->SetText(language.GetTextById(kReachedTitle));
        m_parts.TipText->GetNode().SetActive(false);
        m_parts.Background->SetActive(false);
        m_parts.Foreground->SetActive(true);
        // Offered once per achievement, and only where the platform can share at all.
        const bool canShare = SdkManager::instance && SdkManager::instance->CanShareLink();
        m_parts.BtShare->GetNode().SetActive(canShare && !manager.IsShared(id));
    } else {
        m_parts.TitleText->SetText(language.GetTextById(kLockedTitle));
        m_parts.TipText->SetText(WithNumber(language.GetTextById(kLockedTip), achievement.Score));
        m_parts.TipText->GetNode().SetActive(true);
        m_parts.Background->SetActive(true);
    }
    ShowPanelEvent();
}

void AchievementPanel::OnClickShare() {
    AudioManager::PlayClick();
    if (m_sharing || !SdkManager::instance) {
        return;
    }
    m_sharing = true;
    SdkManager& sdk = *SdkManager::instance;
    const std::string link = sdk.GetShareLink(std::to_string(DataManager::instance->GetShareId()));
    sdk.FBShareLink(link, [this, life = GetNode().Life()](int result) {
        if (!life.expired()) {
            OnShared(result);
        }
    });
}

void AchievementPanel::OnShared(int result) {
    m_sharing = false;
    if (result != 1 || AchievementManager::Instance->IsShared(m_id)) {
        return;
    }
    // Paid and marked at once, so that a share is never paid twice, however the flight ends.
    DataManager::instance->AddDiamond(kShareDiamonds);
    AchievementManager::Instance->AddShared(m_id);
    m_parts.BtShare->GetNode().SetActive(false);
    GoldFly& fly = *m_parts.DiamondFly;
    fly.GetNode().SetActive(true);
    fly.InitFlyGoldShow(m_parts.BtShare->GetNode().WorldPosition(), m_parts.DiamondIcon->WorldPosition(),
                        [this] {
                            RefreshDiamonds();
                            ProfileScene::RefreshHead();
                            m_parts.DiamondFly->GetNode().SetActive(false);
                            Close();
                        });
}

void AchievementPanel::RefreshDiamonds() {
    m_parts.DiamondText->SetText(std::to_string(DataManager::instance->Diamond()));
}

void AchievementPanel::OnClickClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
