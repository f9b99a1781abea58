#pragma once

#include <string>

namespace Quenbrook {

class Node;

// A feature that owns one of the home screen's buttons (the challenge, the collection, the
// achievements, the online rewards, ...). The home screen builds its buttons, shows those whose
// feature is registered and shown, lays them out without holes, and calls Open on a tap after its
// own click sound and analytics.
class IHomeFeature {
public:
    virtual ~IHomeFeature() = default;

    // The button it owns, by its scene name ("BtChallenge").
    virtual std::string ButtonName() const = 0;
    // Whether the button shows now; asked whenever the home screen lays out its buttons.
    virtual bool IsShown() const { return true; }
    // Draws the button's badges, if any; called after each layout.
    virtual void RefreshButton(Node& /*button*/) {}
    // The player tapped the button. dialogLayer is the home scene's layer for dialogs and panels.
    virtual void Open(Node& dialogLayer) = 0;
};

} // namespace Quenbrook
