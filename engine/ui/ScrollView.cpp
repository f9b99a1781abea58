#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Quenbrook {

void ScrollView::SetContent(Node* content) {
    m_pContent = content;
    Place();
}

float ScrollView::MaxOffset() const {
    if (!m_pContent) {
        return 0;
    }
    Vec2 view = GetNode().Size();
    Vec2 content = m_pContent->Size();
    return std::max(0.0f, m_bVertical ? content.y - view.y : content.x - view.x);
}

void ScrollView::SetOffset(float offset) {
    m_offset = std::clamp(offset, 0.0f, MaxOffset());
    Place();
}

void ScrollView::ScrollBy(float delta) {
    if (m_bScrolling) {
        SetOffset(m_offset + delta);
    }
}

void ScrollView::Place() {
    if (!m_pContent) {
        return;
    }
    m_offset = std::clamp(m_offset, 0.0f, MaxOffset());
    Vec2 view = GetNode().Size();
    Vec2 content = m_pContent->Size();
    Vec2 p = m_pContent->LocalPosition();
    if (m_bVertical) {
        p.y = view.y * 0.5f - content.y * 0.5f + m_offset;
    } else {
        p.x = -view.x * 0.5f + content.x * 0.5f - m_offset;
    }
    m_pContent->SetLocalPosition(p);
}

} // namespace Quenbrook
