#include "game/profile/Achievements.h"

#include <algorithm>

namespace Quenbrook::Achievements {

int ProgressScore(int chapter, int level, int order) {
    return chapter * 12 + level * 3 + order - 15;
}

int CurrentID(int score) {
    int reached = 0;
    for (const Achievement& achievement : kList) {
        if (achievement.Score <= score) {
            reached = achievement.ID;
        }
    }
    return reached;
}

TileView ViewOf(int id, int currentId, int score) {
    const int needed = kList.at(static_cast<size_t>(std::clamp(id, 1, kCount) - 1)).Score;
    if (currentId >= id) {
        return {true, 1.0f, std::to_string(needed)};
    }
    if (id == currentId + 1) {
        const float fill = std::clamp(static_cast<float>(score) / static_cast<float>(needed), 0.0f, 1.0f);
        return {false, fill, std::to_string(std::max(score, 0)) + "/" + std::to_string(needed)};
    }
    return {false, 0.0f, std::to_string(needed)};
}

} // namespace Quenbrook::Achievements
