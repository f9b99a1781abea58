#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/BackKey.h"
#include "game/foundation/ads/AdPlacements.h"

namespace Quenbrook {

class Button;
class Node;

// After a miss: retry the level from its first question, skip it by a video, or leave for the
// home screen. Type 1 (the first miss on question 1) offers the retry only; type 2 the skip too.
// The quit button comes late so that a hasty tap retries rather than leaves. There is no close
// button, so the back key leaves the dialog as it is.
class FailDialog : public Component, public BackKeyTarget {
public:
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Node* ImgTitle = nullptr;
        Button* BtSkip = nullptr;
        Button* BtRetry = nullptr;
        Button* BtQuit = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    static constexpr float kTitleAt = 0.05f;
    static constexpr float kSkipAt = 0.15f;
    static constexpr float kRetryAt = 0.25f;
    static constexpr float kQuitAfterType1 = 1.65f;
    static constexpr float kQuitAfterType2 = 1.75f;
    static constexpr const char* kInterstitialPlace = AdPlacements::kInterstitial;

    void Show(int nType);
    void OnClickBtRetry();
    void OnClickBtSkip();
    void OnClickBtQuit();

private:
    Parts m_parts;
    DelayedCall m_quitShow;
};

} // namespace Quenbrook
