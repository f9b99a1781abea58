#include "game/daily/CheckInRules.h"

#include <algorithm>
#include <optional>

#include "game/foundation/DataManager.h"

namespace Quenbrook::CheckInRules {

int ClampCount(int count) {
    return std::clamp(count, 0, kDays);
}

StartCheck Decide(int count, const std::string& stored, const LocalDateTime& today) {
    StartCheck check;
    check.Count = ClampCount(count);
    if (stored.empty()) {
        // Never collected: a damaged count over an empty date still starts from its own slot,
        // unless the week was full, which starts over.
        if (check.Count == kDays) {
            check.Count = 0;
            check.CycleRestarted = true;
        }
        check.ShowDialog = true;
        return check;
    }
    std::optional<LocalDateTime> last = DataManager::ParseDate(stored);
    const bool laterDay = !last || today.Date().DayNumber() > last->Date().DayNumber();
    if (check.Count == kDays && laterDay) {
        check.Count = 0;
        check.CycleRestarted = true;
    }
    check.ShowDialog = laterDay && check.Count < kDays;
    return check;
}

bool IsGiftDay(int slot, bool firstWeek, const std::array<int, 3>& giftDays) {
    const int day = slot + 1;
    if (slot == kAvatarSlot) {
        return firstWeek && std::find(giftDays.begin(), giftDays.end(), day) != giftDays.end();
    }
    return std::find(giftDays.begin(), giftDays.end(), day) != giftDays.end();
}

Gift GiftOf(int slot, bool video) {
    const bool seventh = slot == kDays - 1;
    const int props = video ? 2 : 1;
    return {
        .Diamonds = (seventh ? 250 : 150) * (video ? 2 : 1), .Hints = props, .Deletes = seventh ? props : 0};
}

} // namespace Quenbrook::CheckInRules
