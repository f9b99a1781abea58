#include "game/online/OnlineRewardsDialog.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/TextOf.h"
#include "game/online/OnlineManager.h"
#include "game/online/OnlineRewardCtrl.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FlightParts.h"

namespace Quenbrook {

OnlineRewardsDialog* OnlineRewardsDialog::instance = nullptr;

namespace {
constexpr float kRefreshStep = 1.0f;
// The level scene: its prop bar and head redraw from the Prop event once the dialog closes.
constexpr const char* kLevelScene = "Main";
} // namespace

OnlineRewardsDialog::~OnlineRewardsDialog() {
    CancelRefresh();
    if (instance == this) {
        instance = nullptr;
    }
}

void OnlineRewardsDialog::Awake() {
    instance = this;
}

void OnlineRewardsDialog::SetParts(const Parts& parts) {
    RequireParts("OnlineRewardsDialog", {{"TextCurDiamond", parts.TextCurDiamond},
                                         {"DiamondImage", parts.DiamondImage},
                                         {"TitleText", parts.TitleText},
                                         {"CurrentTimeTipsText", parts.CurrentTimeTipsText},
                                         {"OnlineRewardsView", parts.OnlineRewardsView},
                                         {"DiamondFly", parts.DiamondFly}});
    m_parts = parts;
}

std::string OnlineRewardsDialog::TimeTips(const std::string& prefix, int seconds) {
    return prefix + std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

void OnlineRewardsDialog::Show() {
    m_parts.TextCurDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
    m_parts.TitleText->SetText(TextOf("online_1"));
    Flight::Hide(*m_parts.DiamondFly);
    m_parts.DiamondFly->GetNode().SetActive(false);
    for (OnlineRewardCtrl* tier : m_parts.AllOnlineRewards) {
        tier->Init();
    }
    m_parts.OnlineRewardsView->SetOffset(0.0f);
    // A drag during the pop-in would fight the opening; the list scrolls once it has settled.
    m_parts.OnlineRewardsView->SetScrollingEnabled(false);
    ShowPanelEvent([this] { m_parts.OnlineRewardsView->SetScrollingEnabled(true); });
    RefreshTime();
}

void OnlineRewardsDialog::RefreshTime() {
    CancelRefresh();
    m_parts.CurrentTimeTipsText->SetText(TimeTips(TextOf("online_2"), OnlineManager::instance->OnlineTime()));
    RefreshButtons();
    if (!GetNode().ActiveSelf()) {
        return; // a closed dialog refreshes nothing
    }
    m_refresh = Engine::Instance()->GetScheduler().Schedule(
        kRefreshStep,
        [this] {
            m_refresh = 0;
            RefreshTime();
        },
        GetNode().Life());
}

void OnlineRewardsDialog::RefreshButtons() {
    for (OnlineRewardCtrl* tier : m_parts.AllOnlineRewards) {
        tier->RefreshButton();
    }
}

void OnlineRewardsDialog::CancelRefresh() {
    if (m_refresh != 0) {
        if (Engine* engine = Engine::Instance()) {
            engine->GetScheduler().Cancel(m_refresh);
        }
        m_refresh = 0;
    }
}

void OnlineRewardsDialog::OnTierCollected(Node* diamondsFrom) {
    RefreshButtons();
    if (!diamondsFrom) {
        Flight::RefreshCounters(m_parts.TextCurDiamond);
        return;
    }
    GoldFly& fly = *m_parts.DiamondFly;
    fly.GetNode().SetActive(true);
    fly.InitFlyGoldShow(diamondsFrom->WorldPosition(), m_parts.DiamondImage->WorldPosition(),
                        [this] { Flight::RefreshCounters(m_parts.TextCurDiamond); });
}

void OnlineRewardsDialog::OnCloseButtonClick() {
    // Play goes on under the dialog's own hold, given back as it closes; the bar and the head
    // redraw what was collected here.
    if (Engine::Instance()->Scenes().ActiveSceneName() == kLevelScene) {
        EnumEventSystem::SendEvent(EnumEvent::Prop);
    }
    AudioManager::PlayClick();
    Close();
}

void OnlineRewardsDialog::OnBack() {
    OnCloseButtonClick();
}

void OnlineRewardsDialog::OnDisable() {
    CancelRefresh();
    DialogBase::OnDisable();
}

} // namespace Quenbrook
