#pragma once

namespace Quenbrook {

class Node;
class OnlineRewardsDialog;

namespace OnlineUi {

// "OnlineRewardsDialog" held inactive in a scene's dialog layer: the title ribbon "TitleText", the
// diamond counter "TextCurDiamond" with its icon "DiamondImage", the time played
// "CurrentTimeTipsText", the list "OnlineRewardsView" with one row "OnlineReward0".. per tier
// (each with "TimeTipsText", the goods slots "Goods0".. with "GoodsCount", "CollectButton" with
// "CollectText", and "OverObject"), "CloseButton" and the flight "DiamondFly".
OnlineRewardsDialog& BuildOnlineRewardsDialog(Node& layer, int tiers);

} // namespace OnlineUi
} // namespace Quenbrook
