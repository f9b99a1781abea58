#pragma once

namespace Quenbrook {

class Node;

// The faith panel as the scenes see it: they open it from their faith buttons into their dialog
// layer, and hold the question clock while it is open.
class IFaithPanel {
public:
    virtual ~IFaithPanel() = default;

    virtual bool InFaithPanel() const = 0;
    // False while the panel has nothing to show (its configuration is missing): the faith buttons
    // stay hidden or inert.
    virtual bool CanShowFaithPanel() const { return true; }
    // Opens the panel on a page, as the first child of dialogLayer.
    virtual void ShowFaithPanel(Node& dialogLayer, int page) = 0;
};

} // namespace Quenbrook
