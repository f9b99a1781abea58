// DataManager's bookkeeping of diamonds and of the free prop videos of a day.
#include "game/foundation/DataManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/foundation/store/PlayerValues.h"
#include "game/foundation/store/SaturatingAdd.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace V = PlayerValues;

void DataManager::AddDiamond(int num) {
    if (num > 0) {
        SdkManager::instance->LogEvent("asset:add", "2001", num);
        EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::NormalCollectDiamond, num));
    } else if (num < 0) {
        SdkManager::instance->LogEvent("asset:cost", "2001", -num);
        EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::ExtraSpendDiamond, num));
    }
    SetDiamond(SaturatingAdd(Diamond(), num));
}

void DataManager::PayPendingChapterReward() {
    const int pending = ChapterRewardPending();
    if (pending <= 0) {
        return;
    }
    Log::Format("[DataManager] paying the {} diamonds of a chapter reward the last run left open", pending);
    SaveTransaction together;
    AddDiamond(pending);
    SetChapterRewardPending(0);
}

std::string DataManager::DateText(const LocalDateTime& day) {
    return day.Date().ToString();
}

std::optional<LocalDateTime> DataManager::ParseDate(const std::string& text) {
    auto parsed = LocalDateTime::Parse(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->Date();
}

std::string DataManager::TodayText() const {
    return DateText(Engine::Instance()->GetClock().Now());
}

int DataManager::GetDropAdCount(PropType type) {
    std::string today = TodayText();
    // A text that does not parse back (a damaged or foreign value) counts as another day.
    auto stored = ParseDate(m_values.Read(V::DropAdDay, today));
    m_values.Write(V::DropAdDay, today);
    if (!stored || DateText(*stored) != today) {
        // Only the hint and delete counters start the day anew; the time counter never does.
        for (PropType reset : {PropType::Hint, PropType::Delete}) {
            m_values.Write(V::DropAdCount(reset), V::kFreeVideosPerDay);
        }
        return V::kFreeVideosPerDay;
    }
    return m_values.Read(V::DropAdCount(type));
}

void DataManager::MinusDropAdCount(PropType type) {
    const StoredValue<int> count = V::DropAdCount(type);
    m_values.Write(count, m_values.Read(count) - 1);
}

} // namespace Quenbrook
