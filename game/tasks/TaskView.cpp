#include "game/tasks/TaskView.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/tasks/TaskDialog.h"
#include "game/tasks/TaskManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr int kCollectTextId = 56;
constexpr int kGoTextId = 57;
constexpr int kExtraFlyer = 3;
constexpr int kDiamondId = static_cast<int>(PropType::Diamond);

std::string Progress(int done, int cost) {
    return std::to_string(done) + "/" + std::to_string(cost);
}

int Rounded(float v) {
    return static_cast<int>(v + (v < 0 ? -0.5f : 0.5f));
}
} // namespace

void TaskView::SetParts(const Parts& parts) {
    RequireParts("TaskView", {{"DescText", parts.DescText},
                              {"FillImage", parts.FillImage},
                              {"FillText", parts.FillText},
                              {"Text2001", parts.Text2001},
                              {"Image2001", parts.Image2001},
                              {"Text4001", parts.Text4001},
                              {"Image4001", parts.Image4001},
                              {"XzImage", parts.XzImage},
                              {"CollectButton", parts.CollectButton},
                              {"GoButton", parts.GoButton},
                              {"CollectText", parts.CollectText},
                              {"GetText", parts.GetText}});
    m_parts = parts;
    m_parts.CollectText->SetText(LanguageManager::instance->GetTextById(kCollectTextId));
    m_parts.GetText->SetText(LanguageManager::instance->GetTextById(kGoTextId));
}

void TaskView::BindButtons() {
    m_parts.CollectButton->AddListener([this] { OnClickBtCollect(); });
    m_parts.GoButton->AddListener([this] { OnClickBtGO(); });
}

void TaskView::SetOwnID(int ownID, bool isExtra, int idx) {
    if (ownID != m_OwnID) {
        m_collect = false;
    }
    m_OwnID = ownID;
    m_isExtra = isExtra;
    m_idx = isExtra ? kExtraFlyer : idx;
    Refresh();
}

Task* TaskView::Tier() const {
    TaskManager* tasks = TaskManager::Instance;
    if (!tasks) {
        return nullptr;
    }
    return m_isExtra ? tasks->GetCurrentExtra() : tasks->GetTask(m_OwnID);
}

void TaskView::Refresh() {
    Task* tier = Tier();
    if (!tier) {
        return;
    }
    TaskManager& tasks = *TaskManager::Instance;
    m_parts.DescText->SetText(tier->GetDesc());
    m_parts.Text2001->SetText("x" + std::to_string(tier->RewardCount(kDiamondId)));
    m_parts.Text4001->SetText("x" + std::to_string(tier->RewardCount(TaskRewardItem::kStarGoodsId)));
    const int progress = m_isExtra ? tasks.CurrentExtraData() : tasks.CurrentTaskData();
    const int cost = tier->Cost;
    const bool claimed = m_collect || tier->IsGot();
    m_parts.XzImage->SetActive(claimed);
    m_parts.CollectButton->GetNode().SetActive(!claimed && tier->IsDone());
    m_parts.GoButton->GetNode().SetActive(!claimed && !tier->IsDone());
    if (claimed || tier->IsDone()) {
        m_parts.FillText->SetText(Progress(cost, cost));
        m_parts.FillImage->SetFillAmount(1.0f);
    } else {
        m_parts.FillText->SetText(Progress(progress, cost));
        m_parts.FillImage->SetFillAmount(cost > 0 ? std::min(1.0f, static_cast<float>(progress) / cost)
                                                  : 0.0f);
    }
}

void TaskView::OnClickBtCollect() {
    if (m_collect) {
        return;
    }
    Task* tier = Tier();
    if (!tier || !tier->IsDone()) {
        return;
    }
    m_collect = true;
    AudioManager::PlayClick();
    Refresh();
    Vec2 diamond = m_parts.Image2001->WorldPosition();
    Vec2 star = m_parts.Image4001->WorldPosition();
    EnumEventSystem::SendEvent(TaskEvent::TaskReward,
                               std::vector<int>{m_OwnID, Rounded(diamond.x), Rounded(diamond.y),
                                                Rounded(star.x), Rounded(star.y), m_idx});
}

void TaskView::OnClickBtGO() {
    AudioManager::PlayClick();
    if (TaskDialog* dialog = GetNode().GetComponentInParent<TaskDialog>()) {
        dialog->Go();
    }
}

} // namespace Quenbrook
