#pragma once

#include <memory>

namespace Quenbrook {

class Engine;
class AudioManager;
class LanguageManager;

// The game on top of the engine: registers its scenes and owns its long-lived managers.
class Game {
public:
    explicit Game(Engine& engine);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Opens the first scene.
    void Start();
    // The back key (Escape on the desktop): closes the topmost open dialog. Returns true when
    // something took it.
    bool OnBackPressed();

private:
    Engine& m_engine;
    std::unique_ptr<LanguageManager> m_language;
    std::unique_ptr<AudioManager> m_audio;
};

} // namespace Quenbrook
