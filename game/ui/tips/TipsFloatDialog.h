#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace Quenbrook {

class Node;
class Text;

// A one-line tip that rises a little and goes away. Its node is the panel; it is switched on
// only while a tip floats.
class TipsFloatDialog : public Component {
public:
    // The scene objects the builder hands over; both are required.
    struct Parts {
        // The panel that rises; its place in the layout is where every tip starts.
        Node* TipImage = nullptr;
        Text* TipText = nullptr;
    };

    // Once it has its parts, the tip takes the game's tips (PlayerTips) until it is destroyed.
    void SetParts(const Parts& parts);
    ~TipsFloatDialog() override;
    const Parts& GetParts() const { return m_parts; }

    // Above everything of a scene, its dialogs and the dialog layer included: a tip explains a
    // tap on any of them.
    static constexpr int kSortOrder = 60;
    static constexpr float kRiseDelay = 0.3f;
    static constexpr float kRiseTime = 0.5f;
    static constexpr float kRise = 80.0f;

    // Ignored while a tip is floating: tips are dropped, not queued.
    void FloatTip(const std::string& content);
    bool IsFloating() const { return m_bFloating; }

private:
    void Finish();

    Parts m_parts;
    bool m_bFloating = false;
    Vec2 m_restPosition;
    Sequence m_rise;
};

} // namespace Quenbrook
