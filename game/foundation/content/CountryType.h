#pragma once

#include <optional>

namespace Quenbrook {

// The languages a content bundle can be for; IOS means "follow the device".
// The member names are the game's own, spellings included.
enum class CountryType {
    English = 0,
    Geman = 1,
    French = 2,
    Spain = 3,
    Japanese = 4,
    Portugal = 5,
    Russia = 6,
    Romanian = 7,
    Arabic = 8,
    Italy = 9,
    IOS = 100,
};

// The language for a stored or shipped number; none for a number no language has.
inline std::optional<CountryType> CountryTypeFromInt(int value) {
    if ((value >= 0 && value <= 9) || value == 100) {
        return static_cast<CountryType>(value);
    }
    return std::nullopt;
}

} // namespace Quenbrook
