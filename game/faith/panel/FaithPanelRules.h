#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Quenbrook {

class Random;

// The faith panel's choices that depend on nothing but numbers: which bubble layout a tree level
// uses, where flying faith lands, which tree picture or animation a level shows and which card
// back belongs to a card.
namespace FaithPanelRules {

inline constexpr int kBandCount = 4;
inline constexpr int kTreePictureLevels = 5;
inline constexpr int kTreeSpineCount = 9;
inline constexpr int kCardSpineCount = 4;

// Idle clip (looped) and grow clip (once) of each tree animation; the first two have no grow clip.
struct TreeClipNames {
    std::string_view Idle;
    std::string_view Grow;
};
inline constexpr std::array<TreeClipNames, kTreeSpineCount> kTreeClips = {{
    {"S6-DJ", ""},
    {"S7", ""},
    {"S8-LVB-DJ", "z-lvb"},
    {"S8-LB-DJ", "z-lb"},
    {"S8-ZB-DJ", "z-zb"},
    {"S8-HB-DJ", "z-hb"},
    {"S8-PG-DJ", "z-pg"},
    {"S8-DJ", "z-JT"},
    {"S8-SZJ-DJ", "z-SZJ"},
}};

// Levels 1-2 use layout 0, 3-4 layout 1, 5-6 layout 2, 7 and above layout 3.
int BubbleBand(int treeLevel);

// What the tree shows: the static picture of levels 1..5 (Spine -1), or one tree animation, with
// the card-reveal animation of the drawn card's series when it is a collectible card.
struct TreeView {
    int Picture = -1; // index into the tree pictures, or -1
    int Spine = -1;   // index into the tree animations, or -1
    int Reveal = -1;  // index into the card-reveal animations, or -1
    bool operator==(const TreeView&) const = default;
};
// drawnCard is only read for the full tree (level 8 full, or above 8).
TreeView TreeViewFor(int treeLevel, bool treeFull, int drawnCard);

// The card back of a card's series: 5001-5003 -> 0, 5004-5006 -> 1, 5007-5009 -> 2, 5010-5012 -> 3,
// any other id -> 0.
int CardSeries(int cardId);

// The glow spot flying faith lands on: at level 1 spot 0 or 1, at level 2 spot 2 or 3 (drawn), from
// level 3 on the layout's cursor, which then moves on and wraps.
int PickTarget(int treeLevel, int targetCount, int& cursor, Random& random);

// A task row's description: every "X" becomes the condition in decimal.
std::string FillCondition(std::string text, int condition);

} // namespace FaithPanelRules

} // namespace Quenbrook
