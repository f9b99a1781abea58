#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace Quenbrook {

class FaithCardGotPanel;
class FaithCardPanel;
class FaithTaskPanel;
class Node;

struct FaithSubPanels {
    FaithCardPanel* CardPanel = nullptr;
    FaithTaskPanel* TaskPanel = nullptr;
    FaithCardGotPanel* CardGotPanel = nullptr;
};

// The gallery, the card reveal and the task panel, children of the faith panel, inactive.
// taskPanelClosed runs when the task panel closes; galleryButton tells where a won card flies.
FaithSubPanels BuildFaithSubPanels(Node& panel, std::function<void()> taskPanelClosed,
                                   std::function<Vec2()> galleryButton);

} // namespace Quenbrook
