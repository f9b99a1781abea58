#pragma once

#include "engine/scene/Component.h"

namespace Quenbrook {

// Gives the Image of its node the active language's picture number ID when its
// scene starts, and sizes the node to the picture's natural size.
class LanguageImage : public Component {
public:
    LanguageImage() = default;
    explicit LanguageImage(int id) : m_id(id) {}

    void Start() override;

    int ID() const { return m_id; }

private:
    int m_id = 0;
};

} // namespace Quenbrook
