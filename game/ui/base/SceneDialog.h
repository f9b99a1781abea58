#pragma once

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "game/ui/base/DialogLayer.h"

namespace Quenbrook {

// A dialog of the scene now playing, made on first use on that scene's dialog layer; a new scene
// makes its own. For features that open a dialog on whatever scene shows.
template <typename TDialog> class SceneDialog {
public:
    using Builder = TDialog& (*)(Node&);
    explicit SceneDialog(Builder build) : m_build(build) {}

    // Null while the scene has no dialog layer.
    TDialog* Get() {
        if (m_dialog && !m_life.expired()) {
            return m_dialog;
        }
        m_dialog = nullptr;
        Node* layer = Engine::Instance()->Scenes().SceneRoot().FindDeep(DialogLayer::kName);
        if (!layer) {
            return nullptr;
        }
        m_dialog = &m_build(*layer);
        m_life = m_dialog->GetNode().Life();
        return m_dialog;
    }

private:
    Builder m_build;
    TDialog* m_dialog = nullptr;
    LifeToken m_life;
};

} // namespace Quenbrook
