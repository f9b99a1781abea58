#include "game/ui/boards/BoardSurfaces.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/ui/boards/BoardPictures.h"

namespace Quenbrook::BoardSurfaces {
namespace {

constexpr std::array<uint32_t, BoardPictures::kBackThemeCount> kBack{0xFFF6E3, 0xE4EFFF, 0xE6F6EA,
                                                                     0xFFE9DA, 0xEEE7F8, 0xFCF1CC};
constexpr std::array<uint32_t, BoardPictures::kBackThemeCount> kQues{0xF6E8C8, 0xD2E3FA, 0xD3EDDA,
                                                                     0xFBD8C0, 0xDED3F0, 0xF5E2A6};
constexpr std::array<uint32_t, BoardPictures::kButtonThemeCount> kNormal{0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                                         0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr std::array<uint32_t, BoardPictures::kButtonThemeCount> kBetween{0xF6E8C8, 0xD2E3FA, 0xD3EDDA,
                                                                          0xFBD8C0, 0xDED3F0, 0xF5E2A6};
// Light verdict faces: every text colour theme is a dark ink, and the faces' edges carry the
// strong green and red.
constexpr uint32_t kRight = 0xB5E3C2;
constexpr uint32_t kWrong = 0xF5A59D;
constexpr float kDimmed = 0.42f;

template <size_t N> Color Entry(const std::array<uint32_t, N>& list, int theme) {
    // A stored theme past the list (content with fewer themes) takes the last one, as the pictures do.
    return Color::Rgb(list[static_cast<size_t>(std::clamp(theme, 0, static_cast<int>(N) - 1))]);
}

} // namespace

Color Back(int backTheme) {
    return Entry(kBack, backTheme);
}
Color Ques(int backTheme) {
    return Entry(kQues, backTheme);
}
Color OrlamBack() {
    return Color::Rgb(0xFFF6E3);
}
Color OrlamQues() {
    return Color::Rgb(0xF6E8C8);
}

Color AnswerFace(ButtonType type, int buttonTheme) {
    switch (type) {
    case ButtonType::Between:
        return Entry(kBetween, buttonTheme);
    case ButtonType::Right:
        return Color::Rgb(kRight);
    case ButtonType::Wrong:
        return Color::Rgb(kWrong);
    case ButtonType::Light:
        return Color::White();
    case ButtonType::Normal:
        break;
    }
    return Entry(kNormal, buttonTheme);
}

Color DimmedFace() {
    return Color{kDimmed, kDimmed, kDimmed, 1.0f};
}
Color DimmedText() {
    return Color::White();
}

} // namespace Quenbrook::BoardSurfaces
