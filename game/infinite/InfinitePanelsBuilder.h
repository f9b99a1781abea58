#pragma once

namespace Quenbrook {

class InfiniteAccountPanel;
class InfiniteAddLifePanel;
class Node;

namespace InfiniteUi {

// Both panels draw above play and the head and below the scene's dialogs; each is held inactive
// over a backdrop that takes every tap.
inline constexpr int kPanelSortOrder = 40;

// "InfiniteAddLifePanel": "TitleText", a heart, "GetButton" ("GetText") and "SkipButton" ("SkipText").
InfiniteAddLifePanel& BuildAddLifePanel(Node& canvas);

// "InfiniteAccountPanel": "CurrentScoreText" over "CurrentScoreImages" (digits "CurrentScore0"...),
// "HighScoreText" over "HighScoreImages" ("HighScore0"...), the badge "HighScoreObject" with
// "HighScoreTipsImage", the diamond row "DiamondImages" ("Diamond0"...), "HomeButton" ("HomeText")
// and "NewGameButton" ("NewGameText").
InfiniteAccountPanel& BuildAccountPanel(Node& canvas);

} // namespace InfiniteUi
} // namespace Quenbrook
