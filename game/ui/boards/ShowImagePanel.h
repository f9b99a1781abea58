#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace Quenbrook {

class Image;
class Node;

// The enlarged view of a question picture: the picture flies from where it stands on the board
// to the centre of the screen, growing by a quarter, and flies back when tapped. Taps during
// either flight are ignored so the picture can never be left halfway.
class ShowImagePanel : public Component {
public:
    Node* PanelImage = nullptr;
    Image* ShowImage = nullptr;
    float time = 0.1f;
    bool isClick = false;
    Vec2 StartPoint;

    static constexpr float kZoomScale = 1.25f;

    // from is the question picture the enlarged one starts over.
    void Show(const std::string& picture, const Node& from);
    void OnClickCloseButton();
    // Switches the panel off at once (a wrong answer closes it).
    void Hide();

private:
    Sequence m_flight;
};

} // namespace Quenbrook
