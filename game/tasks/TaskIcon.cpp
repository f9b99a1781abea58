#include "game/tasks/TaskIcon.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/tasks/TaskManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr int kTipTextId = 53;
constexpr int kStreakFlag = 9;

bool StreakWithoutOpenTier(const TaskManager& tasks, const std::vector<Task>& tiers) {
    return tasks.CurrentTaskID() == EventInt(TaskKind::NormalContinueRight) &&
           std::none_of(tiers.begin(), tiers.end(),
                        [](const Task& t) { return t.Status == TaskStatus::Begin; });
}
} // namespace

void TaskIcon::SetParts(const Parts& parts) {
    RequireParts("TaskIcon", {{"BtIconGO", parts.BtIconGO},
                              {"FillImage", parts.FillImage},
                              {"CountImageGO", parts.CountImageGO},
                              {"CountText", parts.CountText},
                              {"TipImageGO", parts.TipImageGO},
                              {"TipText", parts.TipText}});
    m_parts = parts;
    m_parts.CountImageGO->SetActive(false);
    m_parts.TipImageGO->SetActive(false);
    m_parts.FillImage->SetFillAmount(0.0f);
}

void TaskIcon::OnEnable() {
    EnumEventSystem::RegisterEvent(TaskEvent::TaskIconInit,
                                   EventListener::Make(this, &TaskIcon::OnTaskIconInit, GetNode().Life()));
    EnumEventSystem::RegisterEvent(TaskEvent::TaskIconRefresh,
                                   EventListener::Make(this, &TaskIcon::OnTaskIconRefresh, GetNode().Life()));
    // Shown after its scene announced it: it draws itself at once.
    OnTaskIconInit(EventInt(TaskEvent::TaskIconInit), std::vector<int>{m_inGame ? 1 : 0});
}

void TaskIcon::OnDisable() {
    EnumEventSystem::UnRegisterEvent(TaskEvent::TaskIconInit,
                                     EventListener::Make(this, &TaskIcon::OnTaskIconInit));
    EnumEventSystem::UnRegisterEvent(TaskEvent::TaskIconRefresh,
                                     EventListener::Make(this, &TaskIcon::OnTaskIconRefresh));
    StopPulse();
    m_tip.Kill();
    m_parts.TipImageGO->SetActive(false);
}

void TaskIcon::OnTaskIconInit(int /*key*/, const EventParams& params) {
    TaskManager* tasks = TaskManager::Instance;
    if (!tasks) {
        return;
    }
    if (params && !params->empty()) {
        // Both scenes announce their screen; the button answers only its own.
        if (((*params)[0] == 1) != m_inGame) {
            return;
        }
        tasks->SetInGame(m_inGame);
    }
    const int country = static_cast<int>(LanguageManager::instance->GetCurrentCountryType());
    const float width = country == 0 ? 215.0f : (country == 1 ? 340.0f : 270.0f);
    m_parts.TipImageGO->SetSize({width, 63.0f});
    // The tip leans towards the middle of the screen, so it never runs off the edge it stands by.
    const float side = GetNode().WorldPosition().x > 0.0f ? -1.0f : 1.0f;
    const Vec2 place = m_parts.TipImageGO->LocalPosition();
    m_parts.TipImageGO->SetLocalPosition({side * (width * 0.5f - 44.0f), place.y});
    m_parts.TipText->GetNode().SetSize({width - 16.0f, 55.0f});
    m_parts.TipText->SetText(LanguageManager::instance->GetTextById(kTipTextId));
    const std::vector<Task>& tiers = tasks->GetCurrentTaskList();
    const int progress = tasks->CurrentTaskData();
    int target = tiers.empty() ? 0 : tiers.back().Cost;
    for (const Task& tier : tiers) {
        if (tier.Status == TaskStatus::Begin && tier.Cost >= progress) {
            target = tier.Cost;
            break;
        }
    }
    RefreshBadge();
    float ratio = target > 0 ? static_cast<float>(progress) / target : 0.0f;
    if (ratio >= 1.0f || StreakWithoutOpenTier(*tasks, tiers)) {
        ratio = 1.0f;
    }
    SetRing(ratio, 0.1f);
}

void TaskIcon::RefreshBadge() {
    TaskManager& tasks = *TaskManager::Instance;
    int count = 0;
    for (const Task& tier : tasks.GetCurrentTaskList()) {
        count += tier.IsDone() ? 1 : 0;
    }
    if (Task* extra = tasks.GetCurrentExtra(); extra && extra->IsDone() && tasks.ExtraIsVisble()) {
        ++count;
    }
    if (count == 0) {
        m_parts.CountImageGO->SetActive(false);
        StopPulse();
    } else {
        m_parts.CountImageGO->SetActive(true);
        m_parts.CountText->SetText(std::to_string(count));
        StartPulse();
    }
}

void TaskIcon::OnTaskIconRefresh(int /*key*/, const EventParams& params) {
    TaskManager* tasks = TaskManager::Instance;
    if (!tasks || tasks->IsGetting()) {
        return;
    }
    RefreshBadge();
    const int a = params && params->size() > 1 ? (*params)[1] : 0;
    std::vector<Task>& tiers = tasks->GetCurrentTaskList();
    const int progress = tasks->CurrentTaskData();
    int target = tiers.empty() ? 0 : tiers.back().Cost;
    for (Task& tier : tiers) {
        if (tier.Cost < progress) {
            continue;
        }
        bool open = a == kStreakFlag
                        ? (tier.Status == TaskStatus::Begin || (tier.IsDone() && tier.SpecStatus == 0))
                        : !tier.IsGot();
        if (open) {
            target = tier.Cost;
            if (a == kStreakFlag && tier.IsDone()) {
                tier.SpecStatus = 1;
            }
            break;
        }
    }
    if (StreakWithoutOpenTier(*tasks, tiers)) {
        SetRing(1.0f, 0.0f);
        return;
    }
    const float ratio = target > 0 ? std::min(1.0f, static_cast<float>(progress) / target) : 0.0f;
    if (!params || params->empty() || (*params)[0] != 0) {
        SetRing(ratio, 0.02f);
        if (ratio >= 1.0f) {
            Node& tip = *m_parts.TipImageGO;
            m_tip.Kill();
            tip.SetActive(true);
            tip.SetLocalScale(0.0f);
            m_tip = Tweens::NewSequence();
            m_tip.SetLink(GetNode());
            m_tip.Append(Tweens::Scale(tip, 1.0f, 0.2f));
            m_tip.AppendInterval(1.5f);
            m_tip.Append(Tweens::Scale(tip, 0.0f, 0.2f));
            m_tip.AppendCallback([this, &tip] {
                tip.SetActive(false);
                OnTaskIconInit(EventInt(TaskEvent::TaskIconInit), std::nullopt);
            });
        }
    } else {
        SetRing(ratio, 0.0f);
    }
}

void TaskIcon::SetRing(float ratio, float seconds) {
    if (seconds <= 0.0f) {
        m_parts.FillImage->SetFillAmount(ratio);
        return;
    }
    Tweens::Fill(*m_parts.FillImage, ratio, seconds).SetLink(GetNode());
}

void TaskIcon::StartPulse() {
    if (m_isShowTaskScale && m_pulse.IsActive()) {
        return;
    }
    m_isShowTaskScale = true;
    Node& icon = *m_parts.BtIconGO;
    m_pulse = Tweens::NewSequence();
    m_pulse.SetLink(GetNode());
    m_pulse.AppendInterval(2.0f);
    m_pulse.Append(Tweens::Scale(icon, 1.1f, 0.24f));
    m_pulse.Append(Tweens::Scale(icon, 1.0f, 0.12f));
    m_pulse.SetLoops(-1);
}

void TaskIcon::StopPulse() {
    m_isShowTaskScale = false;
    m_pulse.Kill();
    m_parts.BtIconGO->SetLocalScale(1.0f);
}

void TaskIcon::OnClickIconButton() {
    AudioManager::PlayClick();
    TaskManager* tasks = TaskManager::Instance;
    if (!tasks) {
        return;
    }
    tasks->SetInGame(m_inGame);
    if (m_open) {
        m_open();
        SdkManager::instance->LogEvent(m_inGame ? "level:daily:tasks" : "login:daily:tasks");
    }
}

} // namespace Quenbrook
