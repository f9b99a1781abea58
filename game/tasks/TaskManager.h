#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/foundation/content/TaskConfigs.h"
#include "game/foundation/events/EventParams.h"
#include "game/foundation/store/StoredValue.h"
#include "game/tasks/Task.h"

namespace Quenbrook {

// The daily task chain: one normal task current at a time (101 to 105), each with three tiers
// that are claimed for diamonds and stars; stars raise the gift chest through levels 1 to 5, and
// from level 3 an extra task (201 to 204) stands beside the chain. Everything belongs to one day,
// the gift cycle; the first check on a later day starts a new one, after handing over a gift that
// was earned and not opened. Lives on a persistent object for the whole run.
class TaskManager : public Component {
public:
    static inline TaskManager* Instance = nullptr;

    static constexpr int ExtraGiftLevel = 3;
    static constexpr int MaxGiftLevel = 5;

    // Without a configuration (nullptr) the manager counts nothing and the task button hides.
    explicit TaskManager(std::shared_ptr<const TaskConfigs::Loaded> config);
    ~TaskManager() override;

    // What starting the object does: listens for TaskDone and checks the cycle.
    void Begin();
    bool HasConfig() const { return m_config != nullptr; }

    void CheckGiftCycle();
    void LoadData();
    void ResetAll();
    void HandleTaskDone(int key, const EventParams& params);
    void HandleTaskReward(const Task& curTask);
    bool AddStar(int num);
    void RefreshTask(bool isInit);

    Task* GetTask(int ownId);
    std::vector<Task>& GetCurrentTaskList() { return m_currentTaskList; }
    Task* GetCurrentExtra() { return m_currentExtraTask ? &*m_currentExtraTask : nullptr; }
    const TaskInfo* GetTaskInfo(int taskID) const;
    const TaskGiftInfo* GetGiftInfo(int giftLevel) const;
    void CreateCurrentExtra(int curExtraID);
    bool ExtraIsVisble() const { return CurrentGiftLevel() >= ExtraGiftLevel; }
    bool CanGotGift() const;
    // The home's step after the daily check-in: opens the home's task dialog while this cycle's
    // gift has not been opened.
    void CheckIfOpenAfterLogin();

    // The task button last shown belongs to the level screen.
    bool InGame() const { return m_inGame; }
    void SetInGame(bool inGame) { m_inGame = inGame; }
    // The gift of this cycle was opened during this run.
    bool IsGot() const { return m_isGot; }
    void SetIsGot(bool got) { m_isGot = got; }
    // The gift chest is open: counting and the dialog's refreshes pause.
    bool IsGetting() const { return m_isGetting; }
    void SetIsGetting(bool getting) { m_isGetting = getting; }

    // --- the persisted values
    std::string GiftCycle() const;
    void SetGiftCycle(const std::string& value);
    int CurrentGiftLevel() const;
    void SetCurrentGiftLevel(int value);
    int CurrentGiftStatus() const;
    void SetCurrentGiftStatus(int value);
    int CurrentStar() const;
    void SetCurrentStar(int value);
    int WillGotGiftLevel() const;
    void SetWillGotGiftLevel(int value);
    int CurrentTaskID() const;
    void SetCurrentTaskID(int value);
    int CurrentTaskData() const;
    void SetCurrentTaskData(int value);
    std::string CurrentTaskDataContent() const;
    void SetCurrentTaskDataContent(const std::string& value);
    std::string CurrentTaskStatus() const;
    void SetCurrentTaskStatus(const std::string& value);
    int CurrentExtraID() const;
    void SetCurrentExtraID(int value);
    int CurrentExtraData() const;
    void SetCurrentExtraData(int value);
    int CurrentExtraStatus() const;
    void SetCurrentExtraStatus(int value);

    // Opens a scene's task dialog; the task feature sets it for the home and the level screens.
    void SetDialogOpener(std::function<void(bool inGame)> open) { m_openDialog = std::move(open); }

private:
    // Mends the values a damaged or restored save may hold, one log line each.
    void MendStored();
    void StoreTierStatuses();
    void CountNormal(int kind, const std::vector<int>& args);
    void CountExtra(int kind, const std::vector<int>& args);
    static bool HoldsEntry(const std::string& content, const std::string& key);

    std::shared_ptr<const TaskConfigs::Loaded> m_config;
    StoredValues m_values;
    std::vector<Task> m_currentTaskList;
    std::optional<Task> m_currentExtraTask;
    std::function<void(bool inGame)> m_openDialog;
    bool m_inGame = false;
    bool m_isGot = false;
    bool m_isGetting = false;
};

} // namespace Quenbrook
