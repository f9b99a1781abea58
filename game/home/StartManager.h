#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/BackKey.h"
#include "game/foundation/events/EventListener.h"
#include "game/ui/seams/HomeSeams.h"

namespace Quenbrook {

class Button;
class Features;
class IHomeFeature;
class Image;
class NoLevelDialog;
class QuitDialog;
class Text;
class TipsFloatDialog;

// The controller of the home scene "Start": starts the services once a run, shows the loading bar
// on a cold start, then the home screen with the level to play and the way into every mode.
class StartManager : public Component, public BackKeyTarget {
public:
    static inline StartManager* instance = nullptr;

    static constexpr float kLoadingTime = 2.5f;
    static constexpr float kLoadingEndX = 245.0f;
    static constexpr int kFacebookDiamonds = 500;
    static constexpr int kDiamondGoodsId = 2001;

    // Starts the outside services (only the first time in a run does anything).
    StartManager();
    ~StartManager() override;

    // --- scene references: the scene builder hands them over once
    struct Parts {
        // --- scene references
        Node* LoadingPart = nullptr;
        Image* ImgLogo = nullptr;
        Image* LoadingFill = nullptr;
        Node* QzLoadGO = nullptr;
        Node* QzEftGO = nullptr;
        Image* LoadingImage = nullptr;
        std::vector<std::string> LoadingSprites;
        Node* HomePart = nullptr;
        Button* BtAvatar = nullptr;
        Image* AvatarIconImage = nullptr;
        Text* AvatarNameText = nullptr;
        Button* BtFacebook = nullptr;
        Node* FacebookCoin = nullptr;
        Button* BtMoreGames = nullptr;
        Button* BtChallenge = nullptr;
        Button* BtCollect = nullptr;
        Button* BtInfiniteMode = nullptr;
        Button* BtAchievemet = nullptr;
        Button* BtLuckyWheel = nullptr;
        Button* BtOnlineReward = nullptr;
        Button* BtFaith = nullptr;
        Button* BtPlay = nullptr;
        Node* WheelFreeObject = nullptr;
        Text* WheelFreeText = nullptr;
        Node* WheelVideoObject = nullptr;
        Text* TextLevel = nullptr;
        Text* TextDiamond = nullptr;
        TipsFloatDialog* FloatDialog = nullptr;
        // The feature buttons in the order they are laid out; only the shown ones take a place: a
        // centred row below the play button and a column down each side of the logo.
        std::vector<Button*> FeatureButtons;
        std::vector<Button*> LeftButtons;
        std::vector<Button*> RightButtons;
        // The interface's top-level object.
        Node* Canvas = nullptr;
        // The scene's layer for dialogs and panels of any feature, above everything else of the home.
        Node* DialogNode = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // The home scene's own dialogs (the scene builder hands them over once).
    void SetDialogs(QuitDialog& quit, NoLevelDialog& noLevel);
    QuitDialog& DialogQuit() const { return *m_dialogQuit; }
    NoLevelDialog& DialogNoLevel() const { return *m_dialogNoLevel; }

    // Wires every button to its handler; the scene calls it once after building them.
    void BindButtons();

    // --- what other features call
    void FloatTips(const std::string& content);
    void InitFacebook();
    void RefreshBtns();
    void InitAvatarInfo();
    void InitLuckyWheelButton();
    void OnClickBtPlay();
    void ShowUI();
    void WhenFBLogin(int code);

    // --- button handlers
    void OnClickBtFacebook();
    void OnClickBtAvatar();
    void OnClickBtMoreGames();
    void OnClickBtInfiniteMode();
    void OnClickBtAchievemet();
    void OnClickBtCollect();
    void OnClickBtChallenge();
    void OnClickBtOnlineReward();
    void OnClickBtLuckyWheel();
    void OnClickBtFaith();

    // The back key on the home screen with nothing open above it asks whether to leave the game;
    // during the loading bar it does nothing.
    bool TakesBackKey() const override;
    void OnBack() override;

    void Update(float deltaSeconds) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Parts m_parts;
    NoLevelDialog* m_dialogNoLevel = nullptr;
    QuitDialog* m_dialogQuit = nullptr;
    void BeginScene();
    void Init();
    void DoLoading();
    void SetLevelText();
    void CheckUpdate();
    void OnLevelAsset(int key, const EventParams& params);
    // What the game's features registered with the home screen.
    static Features& Registered();
    // A reward of the home (the social login's diamonds) in the home's reward dialog.
    void ShowReward(const std::string& source, int goodsId, int goodsNum);
    // The registered feature that owns a button and shows now, or null.
    IHomeFeature* FeatureOf(Button* button) const;
    void OpenFeature(Button* button);
    // Places the shown feature buttons in centred rows, so hidden ones leave no gap.
    void LayoutFeatureRow();

    Sequence m_playSequence;
    int m_pauseListener = 0;
    int m_shownDiamond = -1;
    bool m_bBegun = false;
};

} // namespace Quenbrook
