#pragma once

#include <string>

namespace Quenbrook {

class GameHead;
class GoldFly;
class Node;
class RightDiamond;

// The head and the diamond flights as scene objects, in the game's one style. The scene that
// wants them places them under its canvas (a node named "Canvas" at the scene root, so that
// flights find the head's diamond icon at GameHead::kDiamondIconPath).
namespace HeadUi {

// "GameHead" with its strip "Container": "BtDiamond" (its glow "Particle", the icon "Diamond" and
// "TextDiamond"), "TextLevel" and "BtSetting", whose tap is wired to OnClickBtSetting.
GameHead& BuildGameHead(Node& canvas);

// A flight of ten diamonds "Gold0" to "Gold9", switched off until it flies.
GoldFly& BuildGoldFly(Node& parent, const std::string& name = "GoldFly");

// "RightDiamond": the reward label "Container" ("Diamond" and "Text" reading "+2"), its flight
// "GoldFly" and the faith token "FaithObject" ("Icon" and "TextFaith"). Drawn above the head.
RightDiamond& BuildRightDiamond(Node& canvas);

} // namespace HeadUi
} // namespace Quenbrook
