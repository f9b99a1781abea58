#pragma once

namespace Quenbrook {

class Node;
class NoPropDialog;
class PropButtons;

// The prop bar and its dialog as scene objects, in the game's one style.
namespace PropUi {

// "PropButtons" along the bottom of the canvas: "BtAd" (free diamonds), "BtPropHint",
// "BtPropDelete", "BtPropTime" (switched off in the level scene), "BtOnline" with its countdown
// "OnlineTime", and "BtTheme" and "BtCollect", which stay hidden until their dialogs are
// connected. Every tap is wired.
PropButtons& BuildPropButtons(Node& canvas);

// "NoPropDialog", held inactive: "TipsText", the prop's picture, "BtVideo" with "FreeText" and
// "BtClose". The level timer stands still while it is open.
NoPropDialog& BuildNoPropDialog(Node& canvas);

} // namespace PropUi
} // namespace Quenbrook
