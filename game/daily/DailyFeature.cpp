#include "game/daily/DailyFeature.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "game/daily/CheckInRules.h"
#include "game/daily/DailyBuilders.h"
#include "game/daily/DailyConfigs.h"
#include "game/daily/DialyRewardDialog.h"
#include "game/daily/LuckyWheelDialog.h"
#include "game/daily/LuckyWheelManager.h"
#include "game/foundation/DataManager.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

constexpr const char* kHomeScene = "Start";
constexpr float kCalendarDelay = 0.25f;

Node* HomeLayer() {
    return Engine::Instance()->Scenes().SceneRoot().FindDeep(DialogLayer::kName);
}

// The scene's own copy of a dialog, or null while the scene has none.
template <typename TDialog> TDialog* SceneDialog(const char* name) {
    Node* layer = HomeLayer();
    Node* node = layer ? layer->Find(name) : nullptr;
    return node ? node->GetComponent<TDialog>() : nullptr;
}

// The home's check-in step: a calendar whose day has come opens after a moment; otherwise the
// home's next step follows a frame later.
class DailyCheckIn : public IDailyCheckIn {
public:
    explicit DailyCheckIn(DialyRewardConfig config) : m_config(config) {}

    void DailyCheckInStart() override {
        DataManager& data = DataManager::CreateIfMissing();
        const int stored = data.DialyRewarded();
        if (stored != CheckInRules::ClampCount(stored)) {
            Log::Format("[DialyReward] DialyRewarded {} is outside 0 to 7; reading {}", stored,
                        CheckInRules::ClampCount(stored));
        }
        const std::string date = data.DialyRewardedTime();
        if (!date.empty() && !DataManager::ParseDate(date)) {
            Log::Format("[DialyReward] DialyRewardedTime \"{}\" is not a date; counting it as an earlier day",
                        date);
        }
        const CheckInRules::StartCheck check =
            CheckInRules::Decide(stored, date, Engine::Instance()->GetClock().Now());
        if (check.CycleRestarted) {
            DataManager::SaveTransaction together;
            data.SetIsFirstWeek(1);
            data.SetDialyRewarded(0);
        } else if (check.Count != stored) {
            data.SetDialyRewarded(check.Count);
        }
        Scheduler& scheduler = Engine::Instance()->GetScheduler();
        Node* layer = HomeLayer();
        if (!check.ShowDialog || !layer) {
            scheduler.Schedule(
                0.0f, [] { Features::instance->RunAfterCheckIn(); }, layer ? layer->Life() : LifeToken{});
            return;
        }
        scheduler.Schedule(
            kCalendarDelay,
            [this] {
                if (auto* dialog = SceneDialog<DialyRewardDialog>("DialyRewardDialog")) {
                    dialog->Show(m_config);
                } else {
                    Features::instance->RunAfterCheckIn();
                }
            },
            layer->Life());
    }

private:
    DialyRewardConfig m_config;
};

class LuckyWheel : public ILuckyWheel {
public:
    explicit LuckyWheel(LuckyWheelConfig config) : m_manager(std::move(config)) {}

    WheelState GetWheelState() const override { return m_manager.GetWheelState(); }
    void SetWheelState(WheelState state) override { m_manager.SetWheelState(state); }
    void ShowLuckyWheel(WheelState state) override {
        if (auto* dialog = SceneDialog<LuckyWheelDialog>("LuckyWheelDialog")) {
            dialog->Show(state);
        }
    }
    bool ShowWheelVideo(std::function<void()> onReward) override {
        return DataManager::CreateIfMissing().ShowRewardVideo(VideoType::Wheel, std::move(onReward));
    }
    LuckyWheelManager& Manager() { return m_manager; }

private:
    LuckyWheelManager m_manager;
};

} // namespace

void RegisterDaily(Engine& engine, Features& features) {
    std::optional<DialyRewardConfig> calendar = DailyConfigs::LoadCheckIn(engine.Assets());
    std::optional<LuckyWheelConfig> wheelConfig = DailyConfigs::LoadWheel(engine.Assets());
    const bool hasCalendar = calendar.has_value();
    LuckyWheel* wheel = nullptr;
    if (calendar) {
        features.SetDailyCheckIn(std::make_unique<DailyCheckIn>(*calendar));
    }
    if (wheelConfig) {
        auto owned = std::make_unique<LuckyWheel>(std::move(*wheelConfig));
        wheel = owned.get();
        features.SetLuckyWheel(std::move(owned));
    }
    features.OnSceneStart([hasCalendar, wheel](const std::string& scene) {
        if (scene != kHomeScene) {
            return;
        }
        Node* layer = HomeLayer();
        if (!layer) {
            return;
        }
        if (hasCalendar) {
            DailyUi::BuildDialyRewardDialog(*layer);
        }
        if (wheel) {
            // Before the home reads the wheel's state for its badges.
            wheel->Manager().DailyReset();
            DailyUi::BuildLuckyWheelDialog(*layer);
        }
    });
}

} // namespace Quenbrook
