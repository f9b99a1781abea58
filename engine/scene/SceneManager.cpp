/*
 * Keeps two node trees, one replaced on each scene load and one that outlives loads, and updates
 * both each frame. EndOfFrame belongs after Update: it drops destroyed nodes and only then applies
 * the recorded load. LoadScene just stores a name, so code running inside a node's update does not
 * have its tree torn down under it.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

namespace Quenbrook {

namespace {
constexpr Vec2 kCanvasSize{720, 1280};

std::unique_ptr<Node> MakeRoot(const std::string& name) {
    auto root = std::make_unique<Node>(name);
    root->SetSize(kCanvasSize);
    root->SetLiveRoot(true);
    return root;
}
} // namespace

SceneManager::SceneManager() : m_sceneRoot(MakeRoot("")), m_persistentRoot(MakeRoot("")) {}

SceneManager::~SceneManager() {
    m_sceneRoot->Destroy();
    m_persistentRoot->Destroy();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    m_builders[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    m_pending = name;
}

bool SceneManager::ApplyPendingLoad() {
    if (!m_pending) {
        return false;
    }
    std::string name = *m_pending;
    // Cleared before the builder and the loaded handler run, so a LoadScene call made inside them
    // stays recorded. An unknown name is dropped here too, and the current scene stays.
    m_pending.reset();
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        Log::Format("[SceneManager] no scene named '{}'", name);
        return false;
    }
    m_sceneRoot->Destroy();
    // The old tree is freed before the new one is built, so a reference kept from SceneRoot()
    // dangles after a load.
    m_sceneRoot.reset();
    m_sceneRoot = std::make_unique<Node>("");
    m_sceneRoot->SetSize(kCanvasSize);
    m_activeName = name;
    // Built while not yet live, so components see OnEnable only once the whole scene exists.
    it->second(*m_sceneRoot);
    m_sceneRoot->SetLiveRoot(true);
    if (m_onLoaded) {
        m_onLoaded(name);
    }
    return true;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
    if (node.Parent() == m_persistentRoot.get()) {
        return;
    }
    node.SetParent(*m_persistentRoot);
}

void SceneManager::Update(float deltaSeconds) {
    m_sceneRoot->UpdateTree(deltaSeconds);
    m_persistentRoot->UpdateTree(deltaSeconds);
}

void SceneManager::EndOfFrame() {
    m_sceneRoot->CollectDestroyed();
    m_persistentRoot->CollectDestroyed();
    // A scene's setup may ask for another load; that one waits for the next frame's end.
    ApplyPendingLoad();
}

} // namespace Quenbrook
