#pragma once

#include "engine/scene/Component.h"

namespace Quenbrook {

// A viewport over a taller (or wider) content node. Dragging moves the content; the offset is
// how far the content's top (or left) edge has moved past the viewport's, kept within the content.
// Content outside the viewport is neither drawn nor hit.
class ScrollView : public Component {
public:
    void SetContent(Node* content);
    Node* Content() const { return m_pContent; }

    bool Vertical() const { return m_bVertical; }
    void SetVertical(bool vertical) { m_bVertical = vertical; }
    // Scrolling can be switched off while the view stays visible.
    bool ScrollingEnabled() const { return m_bScrolling; }
    void SetScrollingEnabled(bool on) { m_bScrolling = on; }

    float Offset() const { return m_offset; }
    void SetOffset(float offset);
    float MaxOffset() const;
    // Moves the content by a drag of delta canvas units (y up, so a drag up scrolls down).
    void ScrollBy(float delta);

    bool WantsDrag() const override { return m_bScrolling; }
    void OnDrag(const PointerEvent& e) override { ScrollBy(m_bVertical ? e.delta.y : -e.delta.x); }
    bool ClipsChildren() const override { return true; }
    void Update(float) override { Place(); }

private:
    void Place();

    Node* m_pContent = nullptr;
    bool m_bVertical = true;
    bool m_bScrolling = true;
    float m_offset = 0;
};

} // namespace Quenbrook
