#pragma once

namespace Quenbrook {

class FreeDiamondDialog;
class Node;
class RewardDialog;
class RewardVideoDialog;

// The reward dialogs as scene objects of any scene's canvas, held inactive, in the game's style.
namespace RewardUi {

// "RewardDialog": the title, the dialog's own diamond counter ("TextCurDiamond", whose icon is
// where the diamonds fly), the four goods items ("AddTimeObject", "HintObject", "DeleteObject",
// "DiamondObject", each with its count), "BtOK" and the flight "CoinFly".
RewardDialog& BuildRewardDialog(Node& canvas);

// "FreeDiamondDialog": "TitleText", the 50 diamonds "DiamondImage", "BtWatch" with
// "WatchVideoText", the choice "BtChoose" with its check mark "ChooseObject" and
// "NoShowTipsText", "BtClose" and the flight "DiamondFly" to targetDiamond (the scene's diamond
// counter). The level timer stands still while it is open.
FreeDiamondDialog& BuildFreeDiamondDialog(Node& canvas, Node* targetDiamond);

// "RewardVideoDialog": its own counter "TextCurDiamond" (the flight's target), "ImgDiamond",
// "TextExplain", "BtWatch" with "BtWatchText" and "BtClose". The level timer stands still while
// it is open.
RewardVideoDialog& BuildRewardVideoDialog(Node& canvas);

} // namespace RewardUi
} // namespace Quenbrook
