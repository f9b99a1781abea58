#include "game/faith/FaithDaily.h"

#include <charconv>

namespace Quenbrook::FaithDaily {

std::string BuildStringFromCollection(const std::vector<int>& values, char split) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += split;
        }
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<std::optional<int>> BuildListFromString(const std::string& text, char split) {
    std::vector<std::optional<int>> list;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(split, begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > begin) {
            const char* first = text.data() + begin;
            const char* last = text.data() + end;
            int value = 0;
            auto [ptr, error] = std::from_chars(first, last, value);
            if (error == std::errc() && ptr == last && value >= 0) {
                list.emplace_back(value);
            } else {
                list.emplace_back(std::nullopt);
            }
        }
        begin = end + 1;
    }
    return list;
}

void FeedLevelSlot(std::vector<int>& slots, int slot, int faith, int levelSlots, int cap) {
    const auto at = [&slots](int i) -> int& { return slots[static_cast<size_t>(i)]; };
    int rest = faith + at(slot);
    if (rest <= cap) {
        at(slot) = rest;
        return;
    }
    at(slot) = cap;
    int next = slot + 1;
    // The spill fills the next slot to the cap outright and lets the remainder meet the slot after
    // it; stored saves hold lists made this way, so it stays as generous as it always was.
    while (true) {
        rest -= cap;
        if (rest <= 0 || next >= levelSlots) {
            return;
        }
        at(next) = cap;
        ++next;
        if (next >= levelSlots) {
            return;
        }
        rest += at(next);
        if (rest < cap) {
            at(next) = rest;
            return;
        }
    }
}

bool FeedTaskSlot(std::vector<int>& slots, int faith, int levelSlots) {
    for (size_t i = static_cast<size_t>(levelSlots); i < slots.size(); ++i) {
        if (slots[i] == 0) {
            slots[i] = faith;
            return true;
        }
    }
    return false;
}

bool TakeByValue(std::vector<int>& slots, int faith, FaithType type, int levelSlots) {
    const size_t begin = type == FaithType::Task ? static_cast<size_t>(levelSlots) : 0;
    const size_t end = type == FaithType::Task ? slots.size() : static_cast<size_t>(levelSlots);
    for (size_t i = begin; i < end && i < slots.size(); ++i) {
        if (slots[i] == faith) {
            slots[i] = 0;
            return true;
        }
    }
    return false;
}

} // namespace Quenbrook::FaithDaily
