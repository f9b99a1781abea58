#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Quenbrook {

class DialyRewardDialog;
class LuckyWheelDialog;
class Node;
class Text;

// The check-in calendar and the wheel in the game's style, built inactive into a dialog layer.
namespace DailyUi {
DialyRewardDialog& BuildDialyRewardDialog(Node& layer);
LuckyWheelDialog& BuildLuckyWheelDialog(Node& layer);
// A bold label that shrinks to its box: every title, count and amount of both dialogs.
Text& BoldLabel(Node& parent, const std::string& name, const std::string& text, int size, Color color,
                Vec2 box, Vec2 at);
} // namespace DailyUi

} // namespace Quenbrook
