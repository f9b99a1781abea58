#pragma once

namespace Quenbrook {

class CollectDialog;
class Node;
class RewardDialog;

namespace CollectionUi {

// The collection, held inactive in the scene's dialog layer; its gifts pay through the scene's
// reward dialog.
CollectDialog& BuildCollectDialog(Node& layer, RewardDialog& reward);

} // namespace CollectionUi
} // namespace Quenbrook
