#pragma once

#include <string>

namespace Quenbrook {

class Node;

// An extra button of the level scene's prop bar, owned by another feature (the online-time gift,
// ...). The prop bar makes a round button for each one registered, beside its own props.
class IPlayBarButton {
public:
    virtual ~IPlayBarButton() = default;

    // The button's scene name ("OnlineGiftButton").
    virtual std::string ButtonName() const = 0;
    // The picture on its face.
    virtual std::string Picture() const = 0;
    virtual bool IsShown() const { return true; }
    // Called every frame while the bar is shown, to draw a countdown or a badge on it.
    virtual void Refresh(Node& /*button*/) {}
    virtual void Open(Node& dialogLayer) = 0;
};

} // namespace Quenbrook
