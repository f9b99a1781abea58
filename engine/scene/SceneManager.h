#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace Quenbrook {

// Scenes are built by name from registered builders. A load asked for during a frame is applied
// at the end of that frame, because a scene's own setup may ask for another. Objects moved to the
// persistent root survive scene loads and are drawn above the scene.
class SceneManager {
public:
    using Builder = std::function<void(Node& root)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return m_builders.count(name) > 0; }

    // Asks for a load at the end of the frame; the last request of a frame wins.
    void LoadScene(const std::string& name);
    bool HasPendingLoad() const { return m_pending.has_value(); }
    // Applies a pending load: the current scene is destroyed, the new one built and made live.
    // Returns true when a scene was loaded.
    bool ApplyPendingLoad();

    const std::string& ActiveSceneName() const { return m_activeName; }
    Node& SceneRoot() { return *m_sceneRoot; }
    Node& PersistentRoot() { return *m_persistentRoot; }
    // Scene first, then the persistent objects: the order in which they are updated and drawn.
    std::vector<Node*> Roots() { return {m_sceneRoot.get(), m_persistentRoot.get()}; }

    // Keeps a top-level object alive across loads.
    void DontDestroyOnLoad(Node& node);

    void Update(float deltaSeconds);
    void EndOfFrame();

    // Called after a new scene is built and live.
    void SetSceneLoadedHandler(std::function<void(const std::string&)> handler) {
        m_onLoaded = std::move(handler);
    }

private:
    std::map<std::string, Builder> m_builders;
    std::optional<std::string> m_pending;
    std::string m_activeName;
    std::unique_ptr<Node> m_sceneRoot;
    std::unique_ptr<Node> m_persistentRoot;
    std::function<void(const std::string&)> m_onLoaded;
};

} // namespace Quenbrook
