#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <vector>

namespace Quenbrook {

// The parameters of one event. Senders put ints and enumeration members (as their
// int value) in the array; an event sent without parameters carries no array at all,
// so a listener that reads parameters checks `if (params)` before it indexes.
using EventParams = std::optional<std::vector<int>>;

// What may go into a parameter array or name an event: ints and enumeration members.
template <typename T>
concept EventValue = std::same_as<T, int> || std::is_enum_v<T>;

template <EventValue T> constexpr int EventInt(T value) {
    return static_cast<int>(value);
}

// Builds a parameter array from mixed values: EventArgs(TaskKind::NormalStart, chapter, level, order).
template <EventValue... Values> std::vector<int> EventArgs(Values... values) {
    return std::vector<int>{EventInt(values)...};
}

} // namespace Quenbrook
