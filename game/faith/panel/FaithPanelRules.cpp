#include "game/faith/panel/FaithPanelRules.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/faith/FaithTypes.h"

namespace Quenbrook::FaithPanelRules {

int BubbleBand(int treeLevel) {
    return std::clamp((treeLevel - 1) / 2, 0, kBandCount - 1);
}

TreeView TreeViewFor(int treeLevel, bool treeFull, int drawnCard) {
    if (treeLevel <= kTreePictureLevels) {
        return {.Picture = std::max(treeLevel, 1) - 1};
    }
    if (treeLevel == 6) {
        return {.Spine = 0};
    }
    if (treeLevel == 7 || (treeLevel == 8 && !treeFull)) {
        return {.Spine = 1};
    }
    if (FaithCards::IsToken(drawnCard)) {
        return {.Spine = 6 + (drawnCard - FaithCards::kFirstToken)};
    }
    const int series = CardSeries(drawnCard);
    return {.Spine = 2 + series, .Reveal = series};
}

int CardSeries(int cardId) {
    if (!FaithCards::IsCollectible(cardId)) {
        return 0;
    }
    return (cardId - FaithCards::kFirstCard) / 3;
}

int PickTarget(int treeLevel, int targetCount, int& cursor, Random& random) {
    if (targetCount <= 0) {
        return -1;
    }
    if (treeLevel == 1) {
        return std::min(random.Range(0, 2), targetCount - 1);
    }
    if (treeLevel == 2) {
        return std::min(random.Range(2, 4), targetCount - 1);
    }
    if (cursor < 0 || cursor >= targetCount) {
        cursor = 0;
    }
    const int spot = cursor;
    cursor = (cursor + 1) % targetCount;
    return spot;
}

std::string FillCondition(std::string text, int condition) {
    const std::string number = std::to_string(condition);
    for (size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + number.size())) {
        text.replace(at, 1, number);
    }
    return text;
}

} // namespace Quenbrook::FaithPanelRules
