#pragma once

namespace Quenbrook {

class Node;
class LoadingDialog;
class NetworkPanel;

namespace SmallDialogsUi {

// Both are placed on a scene's dialog layer, held inactive.
LoadingDialog& BuildLoadingDialog(Node& layer);
NetworkPanel& BuildNetworkPanel(Node& layer);

} // namespace SmallDialogsUi
} // namespace Quenbrook
