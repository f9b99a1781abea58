#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Button;
class Image;
class Node;

// A miss on question 2 or 3 offers the same question again for a video, for six seconds shown
// as one digit over a draining ring. Declining or letting the time run out leads to the fail
// dialog with the skip. While the video is on screen the offer stands still: the countdown
// pauses and the offer cannot end, so a video watched to the end always replays the question; a
// video closed early lets the countdown go on from where it stood.
class RecoveryDialog : public Component, public BackKeyTarget {
public:
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Button* BtNo = nullptr;
        Button* BtRecover = nullptr;
        Node* Container = nullptr;
        Image* ImgOne = nullptr;
        Image* ImgLoading = nullptr;
        std::array<std::string, 10> NumArray{};
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    // The countdown's full time, the time left and the whole seconds shown.
    float FullTime() const { return m_fullTime; }
    float LeftTime() const { return m_leftTime; }
    int ShowTime() const { return m_showTime; }
    bool IsCountingDown() const { return m_bRunning && !m_bVideoOn; }
    // The recovery video asked for by this offer is on screen.
    bool IsVideoOn() const { return m_bVideoOn; }

    static constexpr float kFullTime = 6.0f;
    static constexpr float kNoButtonAfter = 1.0f;

    // What the dialog opens when the offer ends unused; the scene connects the fail dialog.
    void SetShowFail(std::function<void(int nType)> showFail) { m_showFail = std::move(showFail); }

    void Show();
    void OnClickBtRecover();
    void OnClickBtNo();
    // The back key declines as the no button does, once that button has come.
    void OnBack() override;
    void Update(float deltaSeconds) override;

private:
    float m_fullTime = kFullTime;
    float m_leftTime = kFullTime;
    int m_showTime = static_cast<int>(kFullTime);
    Parts m_parts;
    bool m_bRunning = false;
    bool m_bVideoOn = false;
    // The digit while counting stands one ahead of the whole seconds left, so that the edge
    // form's 6 at the start is followed by 6 again, then 5 down to 1, and the edge form's 0.
    void DrawDigit(bool running);
    void EndOffer();
    void OnVideoWatched();

    std::function<void(int)> m_showFail;
    DelayedCall m_noShow;
};

} // namespace Quenbrook
