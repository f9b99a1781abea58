#pragma once

#include <array>
#include <string>

namespace Quenbrook {

struct Achievement {
    int ID = 0;
    int Score = 0;
};

namespace Achievements {

inline constexpr int kCount = 9;
inline constexpr std::array<Achievement, kCount> kList{
    {{1, 50}, {2, 100}, {3, 200}, {4, 350}, {5, 500}, {6, 800}, {7, 1000}, {8, 1500}, {9, 2000}}};

// The questions passed so far when a chapter holds four levels of three (chapter 1, level 1,
// order 0 gives 0).
int ProgressScore(int chapter, int level, int order);
// The last achievement whose score is reached, 0 for none.
int CurrentID(int score);

// What a tile or the detail panel shows for one achievement.
struct TileView {
    bool Reached = false;
    float Fill = 0.0f;
    std::string ScoreText;
};
// The next one to reach shows its progress ("49/50"); those further off show their score alone.
TileView ViewOf(int id, int currentId, int score);

} // namespace Achievements
} // namespace Quenbrook
