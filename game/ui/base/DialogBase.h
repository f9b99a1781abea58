#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BackKey.h"
#include "game/foundation/clock/ClockHold.h"

namespace Quenbrook {

// Base of the game's pop-ups: a full-screen backdrop that takes every tap while the dialog is
// open, and a framed panel in front of it that pops in. Dialogs are objects of their scene, held
// inactive, opened by their controller through Show and closed by switching themselves off.
// Every dialog covers the question being played: it holds the question clock while it is open
// and gives the hold back however it closes (its buttons, the back key, a scene change). An open
// dialog takes the back key: a dialog with a close or "no" button overrides OnBack to run that
// button's handler; one without (a forced update) keeps the default and stays open.
class DialogBase : public Component, public BackKeyTarget {
public:
    // The frame every dialog is built in (Ui::Dialog makes it); both parts are required.
    struct FrameParts {
        // The backdrop: its group alpha fades in; its graphic swallows taps.
        Node* PanelImage = nullptr;
        // The frame and the content, scaled by the opening animation.
        Node* BackImage = nullptr;
    };

    void SetFrameParts(const FrameParts& parts);
    const FrameParts& GetFrameParts() const { return m_frame; }

    // Opens the dialog: backdrop from 0.2 to 1 over 0.2 s while the panel, hidden, is reset to
    // scale 0 over 0.12 s; then it shows and settles 1.01, 0.98, 1. ShowEvent runs when it has
    // settled, 0.63 s after the call.
    void ShowPanelEvent(std::function<void()> ShowEvent = {});

    // Switches the dialog off. Close buttons call this after their click sound.
    virtual void Close();
    bool IsOpen() const;

    static constexpr float kBackdropStartAlpha = 0.2f;
    static constexpr float kBackdropFade = 0.2f;
    static constexpr float kSettleTime = 0.63f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Lets the question clock go before the dialog has closed (a reward whose flight decorates
    // the closing); the closing itself then changes nothing.
    void ResumePlay() { m_clockHold.Give(); }

private:
    FrameParts m_frame;
    ClockHold m_clockHold;
    Tween m_backdropFade;
    Sequence m_popIn;
};

} // namespace Quenbrook
