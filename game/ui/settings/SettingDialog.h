#pragma once

#include <functional>

#include "game/foundation/ads/AdPlacements.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class Node;
class Text;

// The scene a settings dialog belongs to: it decides the title, which buttons show and which
// events the back and resume buttons log.
enum class SettingScene { Home, Level, Infinite };

// What the owning scene lends its settings dialog. An empty hook leaves its button hidden.
struct SettingHooks {
    // The home screen's "leave the game?" question.
    std::function<void()> OpenQuitDialog;
    // The level scene's theme choices.
    std::function<void()> OpenTheme;
};

// The settings dialog of the home screen and the pause dialog of the play scenes: music and
// sound switches, rating and feedback links (home), the social login, back to home and resume
// (play scenes), and the quit question (home). While it is open the question clock is held, as
// under every dialog, and the infinite mode's time bar is paused.
class SettingDialog : public DialogBase {
public:
    // The ad placement the back-to-home interstitial is shown under.
    static constexpr const char* kBackHomePlace = AdPlacements::kInterstitial;

    // The scene objects the builder hands over; all but BtQuit and BtResume are required.
    struct Parts {
        Text* TextTitle = nullptr;
        Node* MusicOff = nullptr;
        Node* MusicOn = nullptr;
        Node* SoundOff = nullptr;
        Node* SoundOn = nullptr;
        Button* BtClose = nullptr;
        Button* BtMusic = nullptr;
        Button* BtSound = nullptr;
        Button* BtRate = nullptr;
        Button* BtFeedback = nullptr;
        // Optional, hidden whenever the dialog opens. The layout has none: the play scenes' own
        // row (BtBackHome, BtContinue) carries these two actions, side by side where the home
        // screen shows its rate and feedback buttons.
        Node* BtQuit = nullptr;
        Node* BtResume = nullptr;
        Button* BtBackHome = nullptr;
        Button* BtContinue = nullptr;
        Button* BtTheme = nullptr;
        Button* BtQuitGame = nullptr;
        Button* BtFacebook = nullptr;
        Text* TextFacebook = nullptr;
        Node* ImgCoin = nullptr;
    };

    // Takes the scene objects and wires the buttons to their handlers; the builder calls it once.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void Setup(SettingScene scene, SettingHooks hooks);
    SettingScene Scene() const { return m_scene; }

    void Show();

    void OnClickBtClose();
    // The back key does what the close button does.
    void OnBack() override;
    void OnClickBtMusic();
    void OnClickBtSound();
    void OnClickBtRate();
    void OnClickBtFeedback();
    void OnClickBtQuit();
    void OnClickBtTheme();
    void OnClickBtResume();
    void OnClickBtQuitGame();
    void OnClickBtFacebook();

private:
    void RefreshSwitches();
    void RefreshFacebook();
    void RequestBackHomeInterstitial();

    Parts m_parts;
    SettingScene m_scene = SettingScene::Home;
    SettingHooks m_hooks;
};

} // namespace Quenbrook
