#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/ui/boards/ButtonType.h"

namespace Quenbrook {

class AnswerBoard;
class Button;
class Image;
class Node;
class Text;

// One answer button: judges its answer with a flip when tapped, and takes the hint or delete
// prop the board applies to it.
class AnswerItem : public Component {
public:
    // The scene objects the builder hands over; every one is required.
    struct Parts {
        // The button's face, and its tap.
        Image* ImgSelf = nullptr;
        Button* BtSelf = nullptr;
        // Carries the outline too: the outline is a property of the label here.
        Text* TextAnswer = nullptr;
        // The highlight overlay over the face, in the button theme's light look.
        Image* ImgHtip = nullptr;
        // The overlay's group, whose alpha shows it; held at 0 while a question is asked.
        Node* ImgHtipCanvasGroup = nullptr;
        // The board that lays this button out and hears its answer.
        AnswerBoard* Board = nullptr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    const std::string& Word() const { return m_sWord; }
    // Faded by the hint or the delete prop.
    bool IsHinted() const { return m_bHint; }

    static constexpr float kBetweenWait = 0.15f;
    static constexpr float kHalfFlip = 0.15f;
    static constexpr float kVerdictWait = 1.2f;
    // From the tap to the verdict.
    static constexpr float kVerdictDelay = kBetweenWait + 2 * kHalfFlip + kVerdictWait;
    static constexpr float kHintAlpha = 0.2f;

    void Init(const std::string& sWord, bool bRight);
    void OnClickBtAnswer();
    // The challenge's hint answers with this (right) button: as a tap, then done after the verdict.
    void AnswerByHint(std::function<void()> done);
    // Applies the hint (isRight) or delete prop to this button once it is paid, or offers the
    // free video for it; end runs when the prop is used.
    void HintSelf(std::function<void()> end, bool isRight);
    // Pays for the hint (isRight) or delete prop with an owned one, else with diamonds.
    bool ConsumeHint(bool isRight);

    bool IsRight() const { return m_bRight; }
    bool CanHint(bool isRight) const { return m_bRight == isRight && !m_bHint; }
    bool CanHintInChallenge() const { return m_bRight && !m_bHint; }

    // Redraws the normal look in the current themes.
    void RefreshNormalShow();
    // The flip turns the button about its horizontal axis; drawn as its height shrinking.
    float FlipAngle() const { return m_flipAngle; }
    // The pop-in of a new question; a tap completes it so the flip starts from rest.
    void PlayPopIn(float fDelayTime);

    static constexpr float kRestScale = 0.8f;

private:
    Parts m_parts;
    bool m_bHint = false;
    std::string m_sWord;
    bool m_bRight = false;
    void ApplyPropLook(bool isRight);
    // Shows a look's picture in its theme's tint, keeping the face's present alpha.
    void SetFace(ButtonType type);
    void SetFlipAngle(float degrees);
    // Judges the answer: the flip, the verdict look and sound; afterVerdict runs after the verdict.
    void Answer(std::function<void()> afterVerdict);

    Sequence m_popIn;
    Sequence m_flip;
    float m_flipAngle = 0;
};

} // namespace Quenbrook
