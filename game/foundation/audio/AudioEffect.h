#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Quenbrook {

// The game's sound effects. Each one's clip file is named after its member ("Click" is
// content/sounds/Click.wav), so the automation driver reports effects by these names too.
enum class AudioEffect {
    Click = 0,
    DialogIn = 1,
    Right = 2,
    Wrong = 3,
    // The settlement of a finished level ("account").
    Account = 4,
    Diamond = 5,
    CardOpen = 6,
    CardClose = 7,
    ReceiveReward = 8,
    Wheel = 9,
    WheelReward = 10,
    InfiniteRight = 11,
    InfiniteWrong = 12,
    InfiniteAddLife = 13,
    InfiniteOver = 14,
    InfiniteHigh = 15,
    TreasureBox = 16,
    PuzzleSuccess = 17,
};

inline constexpr int kAudioEffectCount = 18;

// Indexed by the member's value.
inline constexpr std::array<std::string_view, kAudioEffectCount> kAudioEffectNames = {
    "Click",         "DialogIn",        "Right",         "Wrong",        "Account",     "Diamond",
    "CardOpen",      "CardClose",       "ReceiveReward", "Wheel",        "WheelReward", "InfiniteRight",
    "InfiniteWrong", "InfiniteAddLife", "InfiniteOver",  "InfiniteHigh", "TreasureBox", "PuzzleSuccess",
};

// The member's name, or none for a value no member has.
inline std::optional<std::string_view> AudioEffectName(AudioEffect effect) {
    int value = static_cast<int>(effect);
    if (value < 0 || value >= kAudioEffectCount) {
        return std::nullopt;
    }
    return kAudioEffectNames[static_cast<size_t>(value)];
}

} // namespace Quenbrook
