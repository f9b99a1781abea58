#pragma once

#include <functional>
#include <vector>

namespace Quenbrook::CollectionRules {

// Four tiles to a row; a row is this tall in the scrolled container.
inline constexpr int kColumns = 4;
inline constexpr float kRowPitch = 165.0f;
// Twelve questions per chapter: four levels of three.
inline constexpr int kLevels = 4;
inline constexpr int kOrders = 3;
inline constexpr int kReviewRows = kLevels * kOrders;

// The chapter whose completion opens gift g: 3 for the first, then every fifth.
int GiftUnlockChapter(int gift);
// Gifts 0 .. MaxChapter / 5 exist.
int GiftCount(int maxChapter);

// A tile of the collection in its place: a chapter (1-based) or a gift.
struct Tile {
    enum class Kind { Chapter, Gift };
    Kind TileKind = Kind::Chapter;
    int Id = 0;
    bool operator==(const Tile&) const = default;
};
// The tiles as the container shows them: chapters in order, each unopened gift right after the
// tile of its unlock chapter; opened gifts are left out.
std::vector<Tile> TileOrder(int maxChapter, const std::function<bool(int gift)>& isOpened);
// Where the tile of a chapter stands in that order, or -1.
int PositionOfChapter(const std::vector<Tile>& order, int chapter);

// How far the container is scrolled so that the tile at this position is in view: the first two
// rows need no scroll, later rows come in with the row above them.
float ScrollOffset(int position);

// The current chapter's progress bar: the questions passed of its twelve.
float ChapterFill(int level, int order);

// The review row r (from 0) is level r / 3 + 1, order r % 3 + 1.
int RowLevel(int row);
int RowOrder(int row);
// Whether the question (level, order) of a chapter has been passed, seen from the player's
// current chapter, level and order. Only the current chapter is partly passed: a finished one
// shows all its questions.
bool IsPassed(int chapter, int level, int order, int currentChapter, int currentLevel, int currentOrder);

} // namespace Quenbrook::CollectionRules
