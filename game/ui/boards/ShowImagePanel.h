#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Image;
class Node;

// The enlarged view of a question picture: the picture flies from where it stands on the board
// to the centre of the screen, growing by a quarter, and flies back when tapped. Taps during
// either flight are ignored so the picture can never be left halfway.
class ShowImagePanel : public Component, public BackKeyTarget {
public:
    // The scene objects the builder hands over, both required, and the flights' pace.
    struct Parts {
        // The backdrop behind the enlarged picture.
        Node* PanelImage = nullptr;
        Image* ShowImage = nullptr;
        // Seconds each flight takes, out and back.
        float time = 0.1f;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // The picture has arrived in the centre, so a tap flies it back.
    bool IsClick() const { return m_isClick; }
    // Where the enlarged picture started from, and flies back to.
    Vec2 StartPoint() const { return m_startPoint; }

    static constexpr float kZoomScale = 1.25f;

    // from is the question picture the enlarged one starts over.
    void Show(const std::string& picture, const Node& from);
    void OnClickCloseButton();
    // The back key flies the picture back as a tap on it does.
    void OnBack() override;
    // Switches the panel off at once (a wrong answer closes it).
    void Hide();

private:
    Parts m_parts;
    bool m_isClick = false;
    Vec2 m_startPoint;
    Sequence m_flight;
};

} // namespace Quenbrook
