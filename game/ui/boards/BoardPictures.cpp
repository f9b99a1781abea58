#include "game/ui/boards/BoardPictures.h"

#include <algorithm>

namespace Quenbrook::BoardPictures {
namespace {

std::vector<std::string> PerTheme(int count, const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        names.push_back(prefix);
        names.back().append(std::to_string(t)).append(suffix);
    }
    return names;
}

// The verdict looks are the same in every theme so that right and wrong always read alike.
std::vector<std::string> Same(int count, const std::string& name) {
    return std::vector<std::string>(static_cast<size_t>(count), name);
}

} // namespace

const std::string& ThemeEntry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    if (list.empty()) {
        return none;
    }
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

std::vector<std::string> BackSpr() {
    return PerTheme(kBackThemeCount, "Board/back_", "");
}
std::vector<std::string> BackFrameSpr() {
    return PerTheme(kBackThemeCount, "Board/frame_", "");
}
std::vector<std::string> QuesSpr() {
    return PerTheme(kBackThemeCount, "Board/ques_", "");
}
std::vector<std::string> RightSpr() {
    return Same(kBackThemeCount, "Board/badge_right");
}
std::vector<std::string> WrongSpr() {
    return Same(kBackThemeCount, "Board/badge_wrong");
}

std::vector<std::string> NormalSprites() {
    return PerTheme(kButtonThemeCount, "Board/answer_", "_normal");
}
std::vector<std::string> BetweenSprites() {
    return PerTheme(kButtonThemeCount, "Board/answer_", "_between");
}
std::vector<std::string> LightSprites() {
    return Same(kButtonThemeCount, "Board/answer_light");
}
std::vector<std::string> RightSprites() {
    return Same(kButtonThemeCount, "Board/answer_right");
}
std::vector<std::string> WrongSprites() {
    return Same(kButtonThemeCount, "Board/answer_wrong");
}

} // namespace Quenbrook::BoardPictures
