#pragma once

namespace Quenbrook {

class DialyRewardDialog;
class LuckyWheelDialog;
class Node;

// The check-in calendar and the wheel in the game's style, built inactive into a dialog layer.
namespace DailyUi {
DialyRewardDialog& BuildDialyRewardDialog(Node& layer);
LuckyWheelDialog& BuildLuckyWheelDialog(Node& layer);
} // namespace DailyUi

} // namespace Quenbrook
