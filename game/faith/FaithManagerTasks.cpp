// The faith progression's daily faith tasks, the seven-day sign-in, the level-up gift box and the
// guide figure's lines.
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/faith/FaithManager.h"
#include "game/faith/FaithValues.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/store/SaturatingAdd.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/ui/rewards/RewardDialog.h"

namespace Quenbrook {

namespace V = FaithValues;

// --- the seven-day sign-in

int FaithManager::SignInIdx() const {
    const int stored = m_values.Read(V::SignInIdx);
    if (stored < 0 || stored > FaithDataConfig::kSignInDays) {
        ReportDamage(V::SignInIdx.key, "is outside 0 to 7; it reads as 0");
        return 0;
    }
    return stored;
}

bool FaithManager::CanSignIn() {
    std::optional<int64_t> signedIn = StoredDay(V::SignInTime);
    if (!signedIn) {
        return true;
    }
    const int64_t day = Today().DayNumber();
    int n = SignInIdx();
    if (n == FaithDataConfig::kSignInDays && day > *signedIn) {
        // After the seventh day the next day starts a new run.
        Write(V::SignInIdx, 0);
        n = 0;
    }
    return day > *signedIn && n < FaithDataConfig::kSignInDays;
}

void FaithManager::SignIn() {
    // A second tap before the list redraws must not pay the day twice.
    if (!m_config || !CanSignIn()) {
        return;
    }
    Batch together(*this);
    const int n = SignInIdx();
    const std::vector<int>& days = m_config->FaithTask.SignInList;
    if (n < static_cast<int>(days.size())) {
        AddFaithDaily(days[static_cast<size_t>(n)], FaithType::Task);
    }
    Write(V::SignInIdx, n + 1);
    Write(V::SignInTime, DataManager::DateText(Today()));
}

// --- the daily faith tasks

FaithManager::TierKeys FaithManager::OnlineTier() const {
    return {V::OnlineTime, V::OnlineProgress, V::OnlineStatus, m_config->FaithTask.OnlineList};
}

FaithManager::TierKeys FaithManager::ChapterTier() const {
    return {V::DailyChapter, V::DailyChapterProgress, V::DailyChapterStatus,
            m_config->FaithTask.AccumulateChapterList};
}

FaithManager::TierKeys FaithManager::PropTier() const {
    return {V::DailyProp, V::DailyPropProgress, V::DailyPropStatus, m_config->FaithTask.AccumulatePropList};
}

void FaithManager::CountTowardsTier(const TierKeys& task) {
    const int tier = m_values.Read(task.Progress);
    if (m_values.Read(task.Status) == 1 || tier >= static_cast<int>(task.Tiers.size())) {
        return;
    }
    Batch together(*this);
    const int count = SaturatingAdd(m_values.Read(task.Count), 1);
    Write(task.Count, count);
    if (count >= task.Tiers[static_cast<size_t>(tier)].Condition) {
        Write(task.Status, 1);
    }
}

bool FaithManager::GainTier(const TierKeys& task, bool resetCount) {
    const int tier = m_values.Read(task.Progress);
    if (m_values.Read(task.Status) != 1 || tier >= static_cast<int>(task.Tiers.size())) {
        return false;
    }
    Batch together(*this);
    AddFaithDaily(task.Tiers[static_cast<size_t>(tier)].Reward, FaithType::Task);
    Write(task.Progress, tier + 1);
    Write(task.Status, 0);
    if (resetCount) {
        Write(task.Count, 0);
    }
    return true;
}

void FaithManager::OnlineTimeCheck() {
    if (m_values.Read(V::OnlineStatus) != 0 || !DataManager::instance) {
        return;
    }
    Scheduler& scheduler = m_engine.GetScheduler();
    // One counter at a time, however often the check is asked for.
    if (scheduler.IsPending(m_onlineCounter)) {
        return;
    }
    m_onlineCounter = scheduler.Schedule(
        kOnlineStep, [this] { StepOnlineCounter(); }, DataManager::instance->GetNode().Life());
}

void FaithManager::StepOnlineCounter() {
    m_onlineCounter = 0;
    if (!m_config) {
        return;
    }
    const TierKeys online = OnlineTier();
    const int tier = m_values.Read(online.Progress);
    if (tier >= static_cast<int>(online.Tiers.size())) {
        return; // every tier is claimed: no more counting today
    }
    const int seconds = SaturatingAdd(m_values.Read(online.Count), 1);
    Write(online.Count, seconds);
    Log::Format("[FaithManager log] OnlineTime={0}", seconds);
    if (seconds < int64_t{online.Tiers[static_cast<size_t>(tier)].Condition} * 60) {
        OnlineTimeCheck();
    } else {
        Write(online.Status, 1);
    }
}

void FaithManager::GainDailyOnlineReward() {
    if (m_config && GainTier(OnlineTier(), true)) {
        OnlineTimeCheck();
    }
}

void FaithManager::DailyChapterAdd() {
    if (m_config) {
        CountTowardsTier(ChapterTier());
    }
}

void FaithManager::GainDailyChapterReward() {
    // The chapter count stays: the chapter tiers count the whole day.
    if (m_config) {
        GainTier(ChapterTier(), false);
    }
}

void FaithManager::DailyPropAdd() {
    if (m_config) {
        CountTowardsTier(PropTier());
    }
}

void FaithManager::GainDailyPropReward() {
    // Each prop tier counts its uses from zero.
    if (m_config) {
        GainTier(PropTier(), true);
    }
}

int FaithManager::BindFacebook() const {
    return m_values.Read(V::Facebook);
}

void FaithManager::SetBindFacebook(int value) {
    Write(V::Facebook, value);
}

void FaithManager::GainBindFacebookReward() {
    if (!m_config || BindFacebook() != 1 || m_values.Read(V::FacebookStatus) != 0) {
        return;
    }
    Batch together(*this);
    AddFaithDaily(m_config->FaithTask.BindFacebook, FaithType::Task);
    Write(V::FacebookStatus, 1);
}

FaithTaskData FaithManager::TaskRow(FaithTaskType type, const TierKeys& task) const {
    FaithTaskData row;
    row.Type = type;
    const int tier = m_values.Read(task.Progress);
    if (tier < static_cast<int>(task.Tiers.size())) {
        const FaithConditional& current = task.Tiers[static_cast<size_t>(tier)];
        row.Condition = current.Condition;
        row.Reward = current.Reward;
        row.Status = m_values.Read(task.Status);
    } else if (!task.Tiers.empty()) {
        // Used up for today: the last tier shows, with nothing to claim.
        row.Condition = task.Tiers.back().Condition;
        row.Reward = task.Tiers.back().Reward;
    }
    return row;
}

std::vector<FaithTaskData> FaithManager::GetFaithTaskList() const {
    if (!m_config) {
        return {};
    }
    std::vector<FaithTaskData> rows{TaskRow(FaithTaskType::DailyOnline, OnlineTier()),
                                    TaskRow(FaithTaskType::DailyChapter, ChapterTier()),
                                    TaskRow(FaithTaskType::DailyProp, PropTier())};
    if (m_values.Read(V::FacebookStatus) == 0) {
        FaithTaskData login;
        login.Type = FaithTaskType::BindFacebook;
        login.Reward = m_config->FaithTask.BindFacebook;
        login.Status = BindFacebook() == 1 ? 1 : 0;
        rows.push_back(login);
    }
    return rows;
}

// --- the gift box and the guide figure

void FaithManager::ShowGotGiftView(std::function<void()> closeAction) {
    if (!m_config) {
        return;
    }
    SceneManager& scenes = m_engine.Scenes();
    const std::string& scene = scenes.ActiveSceneName();
    if (scene != "Start" && scene != "Main") {
        return;
    }
    Node* node = scenes.SceneRoot().FindDeep("RewardDialog");
    RewardDialog* dialog = node ? node->GetComponent<RewardDialog>() : nullptr;
    if (!dialog) {
        Log::Format("[FaithManager] the scene {} has no reward dialog for the gift box", scene);
        return;
    }
    const FaithBox& box = m_config->FaithBox;
    Random& random = m_engine.GetRandom();
    const int coins =
        box.RandomCoinList[static_cast<size_t>(random.Range(0, static_cast<int>(box.RandomCoinList.size())))];
    const FaithProp& prop =
        box.RandomPropList[static_cast<size_t>(random.Range(0, static_cast<int>(box.RandomPropList.size())))];
    // Not yet added: the reward dialog credits the goods as it opens.
    dialog->Show("", {{static_cast<int>(PropType::Diamond), coins}, {prop.ID, prop.Count}}, false,
                 std::move(closeAction));
}

std::string FaithManager::RandomNpcDialog() const {
    const int n = m_engine.GetRandom().Range(1, kNpcLineCount + 1);
    const std::string key = "common_dialog_" + std::to_string(n);
    return LanguageManager::instance
               ? LanguageManager::instance->GetTextByKey(key, LanguageManager::MissingText)
               : std::string(LanguageManager::MissingText);
}

} // namespace Quenbrook
