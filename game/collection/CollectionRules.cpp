#include "game/collection/CollectionRules.h"

#include <algorithm>

namespace Quenbrook::CollectionRules {

namespace {
constexpr int kFirstGiftChapter = 3;
constexpr int kGiftStep = 5;
} // namespace

int GiftUnlockChapter(int gift) {
    return gift == 0 ? kFirstGiftChapter : kGiftStep * gift;
}

int GiftCount(int maxChapter) {
    return maxChapter < 0 ? 0 : maxChapter / kGiftStep + 1;
}

std::vector<Tile> TileOrder(int maxChapter, const std::function<bool(int gift)>& isOpened) {
    std::vector<Tile> order;
    const int gifts = maxChapter > 0 ? GiftCount(maxChapter) : 0;
    const int tiles = std::max(0, maxChapter) + gifts;
    order.reserve(static_cast<size_t>(tiles));
    for (int chapter = 1; chapter <= maxChapter; ++chapter) {
        order.push_back({Tile::Kind::Chapter, chapter});
    }
    // Each gift goes right after its chapter; inserting from the last keeps the earlier
    // chapters where they are. A gift whose chapter is past the last one closes the list.
    for (int gift = gifts - 1; gift >= 0; --gift) {
        if (isOpened && isOpened(gift)) {
            continue;
        }
        const int after = std::min(GiftUnlockChapter(gift), maxChapter);
        order.insert(order.begin() + after, {Tile::Kind::Gift, gift});
    }
    return order;
}

int PositionOfChapter(const std::vector<Tile>& order, int chapter) {
    const auto found = std::find(order.begin(), order.end(), Tile{Tile::Kind::Chapter, chapter});
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

float ScrollOffset(int position) {
    const int row = std::max(0, position) / kColumns;
    if (row <= 1) {
        return 0.0f;
    }
    return static_cast<float>(row) * kRowPitch - 2.0f * kRowPitch + 85.0f;
}

float ChapterFill(int level, int order) {
    const int passed = order + level * kOrders - kOrders;
    return std::clamp(static_cast<float>(passed) / static_cast<float>(kReviewRows), 0.0f, 1.0f);
}

int RowLevel(int row) {
    return row / kOrders + 1;
}

int RowOrder(int row) {
    return row % kOrders + 1;
}

bool IsPassed(int chapter, int level, int order, int currentChapter, int currentLevel, int currentOrder) {
    if (chapter != currentChapter) {
        return chapter < currentChapter;
    }
    if (level != currentLevel) {
        return level < currentLevel;
    }
    return currentOrder > 0 && order <= currentOrder;
}

} // namespace Quenbrook::CollectionRules
