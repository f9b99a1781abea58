#pragma once

#include <memory>
#include <string>

namespace Quenbrook {

class Engine;
class Node;
class AudioManager;
class FaithManager;
class Features;
class InfiniteManager;
class LanguageManager;
class ResourceUpdate;

// The game on top of the engine: registers its scenes and owns its long-lived managers.
class Game {
public:
    // contentServer and backend: the content server's and the game backend's base addresses for
    // this run, in place of the settings.
    explicit Game(Engine& engine, const std::string& contentServer = {}, const std::string& backend = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Opens the first scene.
    void Start();
    // The back key (Escape on the desktop): the topmost open pop-up does what its close or "no"
    // button does; with nothing open the scene answers it (the quit question on the home screen,
    // the pause in a level). Returns true when something took it.
    bool OnBackPressed();

private:
    // Registers a scene whose start the features hear once it is built.
    void RegisterScene(const std::string& name, void (*build)(Node& root));

    Engine& m_engine;
    std::unique_ptr<Features> m_features;
    std::unique_ptr<LanguageManager> m_language;
    std::unique_ptr<AudioManager> m_audio;
    std::unique_ptr<FaithManager> m_faith;
    std::unique_ptr<InfiniteManager> m_infinite;
    std::unique_ptr<ResourceUpdate> m_resources;
};

} // namespace Quenbrook
