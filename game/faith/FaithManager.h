#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LocalDateTime.h"
#include "engine/core/Scheduler.h"
#include "engine/store/SettingsStore.h"
#include "game/faith/FaithDataConfig.h"
#include "game/faith/FaithTypes.h"
#include "game/foundation/clock/PlayPauseSender.h"
#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

class Engine;
class Node;

// The faith progression's rules and state: the day's bubbles, the tree and its levels, the cards,
// the seven-day sign-in and the daily faith tasks. Made once by the game for the whole run. Its
// properties read and write the settings store at every access (a value set from outside counts at
// once); each operation writes its keys and then saves them all at once.
//
// The day turns over only in LoadFaithData, at the start of the game: a run that passes midnight
// keeps its day until the next start.
class FaithManager {
public:
    static FaithManager* Instance;

    // Where the configuration comes from; by default the shipped asset "FaithDataConfig".
    using ConfigSource = std::function<std::optional<FaithDataConfig>()>;

    explicit FaithManager(Engine& engine, ConfigSource source = {});
    ~FaithManager();
    FaithManager(const FaithManager&) = delete;
    FaithManager& operator=(const FaithManager&) = delete;

    // True while the faith panel is open; the level timer stays stopped meanwhile.
    bool InFaithPanel() const { return m_inFaithPanel; }
    void SetInFaithPanel(bool open) { m_inFaithPanel = open; }
    // Opens the faith panel as the first child of parent (the scene's "Canvas" when null); from is 0
    // from the home screen, 1 from the level screen.
    void ShowFaithPanel(Node* parent, int from);
    // The panel's music in front of the scene's, kept going while it is open; StopMusic brings
    // back what played before, clears InFaithPanel and lets the question clock go.
    void PlayMusic();
    void ReplayMusic();
    void StopMusic();
    // Told whenever the day's bubbles change, so an open panel redraws them.
    void SetFaithDailyListener(std::function<void()> listener) { m_dailyChanged = std::move(listener); }

    // The start of the day, with the game data at start-up: the first-start date, the configuration,
    // the day's rollover and the online counter.
    void LoadFaithData();
    // The configuration, or null until it is loaded or when it is missing.
    const FaithDataConfig* GetFaithDataConfig() const { return m_config ? &*m_config : nullptr; }
    // Clears the day's bubbles and the daily tasks' counters.
    void Reset();

    // --- the day's bubbles
    void AddFaithDaily(int faithValue, FaithType faithType);
    void SubFaithDaily(int faithValue, FaithType faithType);
    // A tapped bubble: empties its slot and adds its faith to the total in one save, so a kill
    // never leaves a bubble taken and its faith not added. False when no slot holds that value.
    bool CollectFaithDaily(int faithValue, FaithType faithType);
    // One entry a slot (PopNumMax of them while the configuration is loaded).
    std::vector<int> GetFaithDaily() const;
    void SetFaithDaily(const std::vector<int>& list);

    // --- the tree
    int FaithTotal() const;
    void SetFaithTotal(int value);
    void AddFaithTotal(int value);
    int CurrentFaithLevel() const;
    int TreeStatus() const;
    // Pays the current level's faith and moves to the next level, or at the top makes the tree
    // full. The argument is not used.
    void FaithLevelUp(bool bLvUp);
    // After a card was picked from the full tree: the tree grows again.
    void ResetTreeStatus();

    // --- the cards
    // The card the full tree gives at the next pick, drawn at the first ask and kept until then.
    int GetWillGotLuckyCardID();
    void UnlockCard(int cardID);
    std::vector<int> GetUnlockedCardIDList() const;

    // --- the seven-day sign-in
    bool CanSignIn();
    void SignIn();
    // Days of the week's row already signed, 0..7.
    int SignInDays() const { return SignInIdx(); }

    // --- the daily faith tasks
    void OnlineTimeCheck();
    void GainDailyOnlineReward();
    void DailyChapterAdd();
    void GainDailyChapterReward();
    void DailyPropAdd();
    void GainDailyPropReward();
    // 1 once the player has logged in with the social network.
    int BindFacebook() const;
    void SetBindFacebook(int value);
    void GainBindFacebookReward();
    std::vector<FaithTaskData> GetFaithTaskList() const;

    // The level-up gift box: diamonds and a prop, credited and shown by the scene's reward dialog.
    void ShowGotGiftView(std::function<void()> closeAction);
    // One of the guide figure's thirty lines.
    std::string RandomNpcDialog() const;

    static constexpr int kNpcLineCount = 30;
    static constexpr float kOnlineStep = 1.0f;

private:
    // Holds back the saves of the writes made during its life for one save at its end.
    class Batch {
    public:
        explicit Batch(FaithManager& faith) : m_faith(faith) { ++m_faith.m_batchDepth; }
        ~Batch() {
            if (--m_faith.m_batchDepth == 0 && m_faith.m_savePending) {
                m_faith.m_savePending = false;
                m_faith.Save();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        FaithManager& m_faith;
    };

    // Every write is saved: at once, or at the end of the operation's batch.
    template <typename T> void Write(const StoredValue<T>& value, const T& v) {
        m_values.Write(value, v);
        if (m_batchDepth > 0) {
            m_savePending = true;
        } else {
            Save();
        }
    }
    // Through the player store, so that faith written while it holds back a payment's saves (a right
    // answer's diamonds until its verdict) becomes durable with them and not before.
    void Save();

    LocalDateTime Today() const;
    // The stored date, or nothing when it is empty; a date that does not parse reads as long past.
    std::optional<int64_t> StoredDay(const StoredValue<std::string>& value) const;
    int SignInIdx() const;
    // Reads the bubble list, padded with empty slots (and cut) to PopNumMax with the configuration.
    std::vector<int> ReadDaily() const;
    void WriteDaily(const std::vector<int>& list);
    // A stored value that had to be read around; told once a key each run.
    void ReportDamage(const std::string& key, const std::string& what) const;
    void StepOnlineCounter();
    // The faith completing the current level takes; the configuration is loaded.
    int CurrentLevelFaith() const;
    // The keys of one daily task with tiers, and its tiers.
    struct TierKeys {
        const StoredValue<int>& Count;
        const StoredValue<int>& Progress;
        const StoredValue<int>& Status;
        const std::vector<FaithConditional>& Tiers;
    };
    TierKeys OnlineTier() const;
    TierKeys ChapterTier() const;
    TierKeys PropTier() const;
    // Counts one towards the current tier, unless it waits to be claimed or the tiers are used up.
    void CountTowardsTier(const TierKeys& task);
    // Pays a reached tier as a task bubble and moves to the next; resetCount starts its count anew.
    bool GainTier(const TierKeys& task, bool resetCount);
    FaithTaskData TaskRow(FaithTaskType type, const TierKeys& task) const;

    Engine& m_engine;
    ConfigSource m_source;
    mutable StoredValues m_values;
    std::optional<FaithDataConfig> m_config;
    bool m_inFaithPanel = false;
    PlayPauseSender m_panelPause;
    std::function<void()> m_dailyChanged;
    Scheduler::Handle m_onlineCounter = 0;
    mutable std::set<std::string> m_reported;
    int m_batchDepth = 0;
    bool m_savePending = false;
};

} // namespace Quenbrook
