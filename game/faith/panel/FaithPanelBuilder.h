#pragma once

namespace Quenbrook {

class FaithPanel;
class Node;

// Makes the faith panel and its sub-panels under parent, named "FaithPanel", inactive.
FaithPanel& BuildFaithPanel(Node& parent);

} // namespace Quenbrook
