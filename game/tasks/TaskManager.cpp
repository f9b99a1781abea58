#include "game/tasks/TaskManager.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/services/SdkManager.h"
#include "game/tasks/TaskValues.h"

namespace Quenbrook {

namespace V = TaskValues;

namespace {

constexpr int kFirstTask = EventInt(TaskKind::NormalStart);
constexpr int kLastTask = EventInt(TaskKind::NormalUseProp);
constexpr int kChainEnd = EventInt(TaskKind::NormalEnd);

void Send(TaskEvent event, std::vector<int> args) {
    EnumEventSystem::SendEvent(event, std::move(args));
}

// A tier of a task as the configuration gives it, not yet reached.
Task TierOf(const TaskInfo& info, const TaskReward& tier) {
    Task built;
    built.ID = info.ID;
    built.Cost = tier.Cost;
    built.RewardList = tier.taskRewardItemList;
    return built;
}

bool IsNormalKind(int kind) {
    return kind >= kFirstTask && kind <= kChainEnd;
}

// The writes of one step are saved once, together, when it ends.
class SavedTogether {
public:
    explicit SavedTogether(StoredValues& values) : m_values(values) { m_values.BeginBatch(); }
    ~SavedTogether() { m_values.EndBatch(); }
    SavedTogether(const SavedTogether&) = delete;
    SavedTogether& operator=(const SavedTogether&) = delete;

private:
    StoredValues& m_values;
};

bool IsExtraKind(int kind) {
    return kind >= EventInt(TaskKind::ExtraStart) && kind <= EventInt(TaskKind::ExtraEnd);
}

} // namespace

TaskManager::TaskManager(std::shared_ptr<const TaskConfigs::Loaded> config)
    : m_config(std::move(config)),
      m_values(Engine::Instance()->Store(), [](const std::string& key, const ISettingsStore::Value& value) {
          SdkManager::instance->SavePlayerData(key, value);
      }) {
    Instance = this;
}

TaskManager::~TaskManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void TaskManager::Begin() {
    m_isGot = false;
    if (!m_config) {
        return;
    }
    MendStored();
    EnumEventSystem::RegisterEvent(TaskEvent::TaskDone,
                                   EventListener::Make(this, &TaskManager::HandleTaskDone, GetNode().Life()));
    CheckGiftCycle();
}

void TaskManager::MendStored() {
    int task = CurrentTaskID();
    if (task != 0 && (task < kFirstTask || task > kChainEnd)) {
        Log::Format("[TaskManager log] stored task {} is no task of the chain; it starts again at {}", task,
                    kFirstTask);
        SetCurrentTaskID(kFirstTask);
    }
    int level = CurrentGiftLevel();
    if (level < 0 || level > MaxGiftLevel) {
        int mended = std::clamp(level, 0, MaxGiftLevel);
        Log::Format("[TaskManager log] stored gift level {} is out of 0..{}; it reads {}", level,
                    MaxGiftLevel, mended);
        SetCurrentGiftLevel(mended);
    }
}

void TaskManager::CheckGiftCycle() {
    if (!m_config) {
        return;
    }
    const LocalDateTime today = Engine::Instance()->GetClock().Now().Date();
    const std::string cycle = GiftCycle();
    if (!cycle.empty()) {
        std::optional<LocalDateTime> began = DataManager::ParseDate(cycle);
        if (began && today.DayNumber() <= began->DayNumber()) {
            LoadData();
            return;
        }
    }
    int level = CurrentGiftLevel();
    if (level > 0 && CurrentGiftStatus() == 1) {
        // The old cycle stays until its gift is opened; the chest panel then starts the new one.
        LoadData();
        SetWillGotGiftLevel(level);
        return;
    }
    ResetAll();
    LoadData();
}

void TaskManager::ResetAll() {
    SavedTogether together(m_values);
    SetGiftCycle(DataManager::DateText(Engine::Instance()->GetClock().Now()));
    SetCurrentGiftLevel(0);
    SetCurrentGiftStatus(0);
    SetCurrentStar(0);
    SetWillGotGiftLevel(0);
    m_isGot = false;
    SetCurrentTaskID(0);
    SetCurrentTaskData(0);
    SetCurrentTaskDataContent("");
    SetCurrentTaskStatus("");
    SetCurrentExtraID(0);
    SetCurrentExtraData(0);
    SetCurrentExtraStatus(0);
}

void TaskManager::LoadData() {
    if (!m_config) {
        return;
    }
    if (CurrentGiftLevel() >= ExtraGiftLevel && CurrentExtraID() > 0) {
        CreateCurrentExtra(CurrentExtraID());
    }
    const int task = CurrentTaskID();
    const std::string statuses = CurrentTaskStatus();
    if (task == 0 || statuses.find(std::to_string(task)) == std::string::npos) {
        RefreshTask(true);
    } else if (const TaskInfo* info = GetTaskInfo(task)) {
        m_currentTaskList.clear();
        for (const TaskReward& tier : info->taskRewardList) {
            Task built = TierOf(*info, tier);
            built.LoadCache(statuses);
            m_currentTaskList.push_back(std::move(built));
        }
    }
    Send(TaskEvent::TaskIconRefresh, {0});
}

void TaskManager::RefreshTask(bool isInit) {
    if (WillGotGiftLevel() == 0 && CurrentGiftLevel() == MaxGiftLevel && CurrentGiftStatus() == 2) {
        return; // the day's chain is over
    }
    const int current = CurrentTaskID();
    int next = current == 0 ? kFirstTask : (isInit ? current : current + 1);
    if (next > kLastTask) {
        return;
    }
    const TaskInfo* info = GetTaskInfo(next);
    SavedTogether together(m_values);
    SetCurrentTaskID(next);
    SetCurrentTaskData(0);
    SetCurrentTaskDataContent("");
    SetCurrentTaskStatus("");
    m_currentTaskList.clear();
    if (!info) {
        return;
    }
    for (const TaskReward& tier : info->taskRewardList) {
        m_currentTaskList.push_back(TierOf(*info, tier));
    }
}

bool TaskManager::HoldsEntry(const std::string& content, const std::string& key) {
    const std::string entry = ";" + key;
    for (size_t at = content.find(entry); at != std::string::npos; at = content.find(entry, at + 1)) {
        size_t end = at + entry.size();
        if (end == content.size() || content[end] == ';') {
            return true;
        }
    }
    return false;
}

void TaskManager::HandleTaskDone(int /*key*/, const EventParams& params) {
    if (!m_config || CanGotGift() || !params || params->empty() || m_isGetting) {
        return;
    }
    const std::vector<int>& args = *params;
    const int kind = args[0];
    if (IsNormalKind(kind)) {
        CountNormal(kind, args);
    } else if (IsExtraKind(kind)) {
        CountExtra(kind, args);
    }
}

void TaskManager::CountNormal(int kind, const std::vector<int>& args) {
    const int current = CurrentTaskID();
    if (kind != current || current == kChainEnd) {
        return;
    }
    int count = CurrentTaskData();
    std::string content = CurrentTaskDataContent();
    auto countQuestion = [&](int chapter, int level, int order) {
        std::string question = fmt::format("{}_{}_{}", chapter, level, order);
        if (HoldsEntry(content, question)) {
            return false;
        }
        content += ";" + question;
        return true;
    };
    switch (static_cast<TaskKind>(kind)) {
    case TaskKind::NormalCollectDiamond:
        if (args.size() != 2) {
            return;
        }
        count += args[1];
        break;
    case TaskKind::NormalContinueRight:
        if (args.size() != 5) {
            return;
        }
        if (args[1] == 1) {
            if (!countQuestion(args[2], args[3], args[4])) {
                return; // counted already: neither counts nor breaks the run
            }
            count += 1;
        } else if (args[1] == 0) {
            count = 0;
        } else {
            return;
        }
        break;
    case TaskKind::NormalStart:
        if (args.size() != 4 || !countQuestion(args[1], args[2], args[3])) {
            return;
        }
        count += 1;
        break;
    default:
        count += 1;
        break;
    }
    bool reached = false;
    {
        SavedTogether together(m_values);
        SetCurrentTaskData(count);
        SetCurrentTaskDataContent(content);
        for (Task& tier : m_currentTaskList) {
            if (tier.Status == TaskStatus::Begin && tier.Cost <= count) {
                tier.Status = TaskStatus::Done;
                reached = true;
            }
        }
        StoreTierStatuses();
    }
    Send(TaskEvent::TaskIconRefresh,
         {reached ? 1 : 0, kind == EventInt(TaskKind::NormalContinueRight) ? 9 : 0});
    if (kind == EventInt(TaskKind::NormalCollectDiamond)) {
        Send(TaskEvent::TaskRefresh, {0});
    }
}

void TaskManager::CountExtra(int kind, const std::vector<int>& args) {
    if (!m_currentExtraTask || CurrentExtraStatus() > 0 || kind != CurrentExtraID()) {
        return;
    }
    int step = 1;
    if (kind == EventInt(TaskKind::ExtraSpendDiamond) && args.size() >= 2) {
        step = std::abs(args[1]);
    }
    Task& extra = *m_currentExtraTask;
    const int data = CurrentExtraData() + step;
    if (!extra.IsGot() && data >= extra.Cost) {
        extra.Status = TaskStatus::Done;
    }
    {
        SavedTogether together(m_values);
        SetCurrentExtraData(data);
        SetCurrentExtraStatus(static_cast<int>(extra.Status));
    }
    Send(TaskEvent::TaskIconRefresh, {0});
}

void TaskManager::StoreTierStatuses() {
    std::string statuses;
    for (const Task& tier : m_currentTaskList) {
        statuses += tier.ToCache() + ";";
    }
    SetCurrentTaskStatus(statuses);
}

void TaskManager::HandleTaskReward(const Task& curTask) {
    if (!m_config) {
        return;
    }
    const bool giftWaits = CurrentGiftLevel() == MaxGiftLevel && CurrentGiftStatus() > 0;
    if (!curTask.IsExtra()) {
        const int current = CurrentTaskID();
        if (curTask.ID != current || current == kChainEnd) {
            return;
        }
        for (Task& tier : m_currentTaskList) {
            if (tier.IsDone() && tier.ID == curTask.ID && tier.Cost == curTask.Cost) {
                tier.Status = TaskStatus::Got;
            }
        }
        StoreTierStatuses();
        bool allGot = std::all_of(m_currentTaskList.begin(), m_currentTaskList.end(),
                                  [](const Task& tier) { return tier.IsGot(); });
        if (allGot) {
            if (giftWaits) {
                EnumEventSystem::SendEvent(TaskEvent::GiftCanGot);
            } else {
                RefreshTask(false);
                Send(TaskEvent::TaskRefresh, {1});
            }
        }
    } else {
        if (!m_currentExtraTask || CurrentExtraStatus() == 2 || curTask.ID != CurrentExtraID()) {
            return;
        }
        if (m_currentExtraTask->IsDone()) {
            m_currentExtraTask->Status = TaskStatus::Got;
        }
        SetCurrentExtraStatus(static_cast<int>(m_currentExtraTask->Status));
        if (giftWaits) {
            EnumEventSystem::SendEvent(TaskEvent::GiftCanGot);
        }
        Send(TaskEvent::TaskRefresh, {-1});
    }
    Send(TaskEvent::TaskIconRefresh, {0});
}

bool TaskManager::AddStar(int num) {
    const int level = CurrentGiftLevel();
    int stars = CurrentStar() + num;
    const TaskGiftInfo* next = GetGiftInfo(level + 1);
    int reached = level;
    if (next && stars >= next->Star) {
        reached = next->Level;
    }
    const bool up = reached > level;
    if (up) {
        stars -= next->Star;
    }
    {
        SavedTogether together(m_values);
        SetCurrentStar(stars);
        SetCurrentGiftLevel(reached);
        if (reached > 0) {
            SetCurrentGiftStatus(1);
        }
    }
    if (up && reached == ExtraGiftLevel) {
        int extra = CurrentExtraID();
        if (extra == 0) {
            extra = Engine::Instance()->GetRandom().Range(EventInt(TaskKind::ExtraStart),
                                                          EventInt(TaskKind::ExtraEnd));
        }
        SetCurrentExtraID(extra);
        SetCurrentExtraStatus(0);
        CreateCurrentExtra(extra);
        Send(TaskEvent::TaskRefresh, {-2});
    }
    return up;
}

Task* TaskManager::GetTask(int ownId) {
    for (Task& tier : m_currentTaskList) {
        if (tier.OwnID() == ownId) {
            return &tier;
        }
    }
    return nullptr;
}

const TaskInfo* TaskManager::GetTaskInfo(int taskID) const {
    if (!m_config) {
        return nullptr;
    }
    for (const TaskInfo& info : m_config->tasks.taskInfoList) {
        if (info.ID == taskID) {
            return &info;
        }
    }
    return nullptr;
}

const TaskGiftInfo* TaskManager::GetGiftInfo(int giftLevel) const {
    if (!m_config) {
        return nullptr;
    }
    const int level = std::min(giftLevel, MaxGiftLevel);
    for (const TaskGiftInfo& gift : m_config->gifts.taskGiftList) {
        if (gift.Level == level) {
            return &gift;
        }
    }
    return nullptr;
}

void TaskManager::CreateCurrentExtra(int curExtraID) {
    const TaskInfo* info = GetTaskInfo(curExtraID);
    if (!info || info->taskRewardList.empty()) {
        return;
    }
    Task extra = TierOf(*info, info->taskRewardList.front());
    extra.Desc = info->Desc;
    extra.Status = static_cast<TaskStatus>(CurrentExtraStatus());
    m_currentExtraTask = std::move(extra);
}

bool TaskManager::CanGotGift() const {
    if (WillGotGiftLevel() > 0) {
        return true;
    }
    if (m_isGot) {
        return false;
    }
    return CurrentGiftLevel() == MaxGiftLevel && CurrentGiftStatus() == 1;
}

void TaskManager::CheckIfOpenAfterLogin() {
    if (m_config && CurrentGiftStatus() <= 1 && m_openDialog) {
        m_openDialog(false);
    }
}

// --- the persisted values

std::string TaskManager::GiftCycle() const {
    return m_values.Read(V::GiftCycle);
}
void TaskManager::SetGiftCycle(const std::string& value) {
    m_values.Write(V::GiftCycle, value);
}
int TaskManager::CurrentGiftLevel() const {
    return m_values.Read(V::CurrentGiftLevel);
}
void TaskManager::SetCurrentGiftLevel(int value) {
    m_values.Write(V::CurrentGiftLevel, value);
}
int TaskManager::CurrentGiftStatus() const {
    return m_values.Read(V::CurrentGiftStatus);
}
void TaskManager::SetCurrentGiftStatus(int value) {
    m_values.Write(V::CurrentGiftStatus, value);
}
int TaskManager::CurrentStar() const {
    return m_values.Read(V::CurrentStar);
}
void TaskManager::SetCurrentStar(int value) {
    m_values.Write(V::CurrentStar, value);
}
int TaskManager::WillGotGiftLevel() const {
    return m_values.Read(V::WillGotGiftLevel);
}
void TaskManager::SetWillGotGiftLevel(int value) {
    m_values.Write(V::WillGotGiftLevel, value);
}
int TaskManager::CurrentTaskID() const {
    return m_values.Read(V::CurrentTaskID);
}
void TaskManager::SetCurrentTaskID(int value) {
    m_values.Write(V::CurrentTaskID, value);
}
int TaskManager::CurrentTaskData() const {
    return m_values.Read(V::CurrentTaskData);
}
void TaskManager::SetCurrentTaskData(int value) {
    m_values.Write(V::CurrentTaskData, value);
}
std::string TaskManager::CurrentTaskDataContent() const {
    return m_values.Read(V::CurrentTaskDataContent);
}
void TaskManager::SetCurrentTaskDataContent(const std::string& value) {
    m_values.Write(V::CurrentTaskDataContent, value);
}
std::string TaskManager::CurrentTaskStatus() const {
    return m_values.Read(V::CurrentTaskStatus);
}
void TaskManager::SetCurrentTaskStatus(const std::string& value) {
    m_values.Write(V::CurrentTaskStatus, value);
}
int TaskManager::CurrentExtraID() const {
    return m_values.Read(V::CurrentExtraID);
}
void TaskManager::SetCurrentExtraID(int value) {
    m_values.Write(V::CurrentExtraID, value);
}
int TaskManager::CurrentExtraData() const {
    return m_values.Read(V::CurrentExtraData);
}
void TaskManager::SetCurrentExtraData(int value) {
    m_values.Write(V::CurrentExtraData, value);
}
int TaskManager::CurrentExtraStatus() const {
    return m_values.Read(V::CurrentExtraStatus);
}
void TaskManager::SetCurrentExtraStatus(int value) {
    m_values.Write(V::CurrentExtraStatus, value);
}

} // namespace Quenbrook
