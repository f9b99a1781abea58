#pragma once

namespace Quenbrook {

class Node;
class SpreadDialog;
class TipsDialog;
class UpdateDialog;

namespace MessagesUi {

// Each is placed on the home scene's dialog layer, held inactive.
TipsDialog& BuildTipsDialog(Node& layer);
UpdateDialog& BuildUpdateDialog(Node& layer);
SpreadDialog& BuildSpreadDialog(Node& layer);

} // namespace MessagesUi
} // namespace Quenbrook
