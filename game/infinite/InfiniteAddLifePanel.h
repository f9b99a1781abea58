#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Button;
class Text;

// The offer of one extra life for a rewarded video, when the last heart of a game is gone. Left
// alone it gives way to the end panel after a few seconds. Its backdrop takes every tap, so
// nothing behind it can be paid for while the game is over.
class InfiniteAddLifePanel : public Component, public BackKeyTarget {
public:
    static inline InfiniteAddLifePanel* instance = nullptr;

    InfiniteAddLifePanel();
    ~InfiniteAddLifePanel() override;

    struct Parts {
        Text* TitleText = nullptr;
        Text* SkipText = nullptr;
        Text* GetText = nullptr;
        Button* SkipButton = nullptr;
        Button* GetButton = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // What the scene does when the offer ends without a life, and when the video has paid.
    void SetShowAccount(std::function<void()> showAccount) { m_showAccount = std::move(showAccount); }
    void SetAddLifeEvent(std::function<void()> addLife) { m_addLife = std::move(addLife); }

    void ShowAddLifePanel();
    void OnSkipButtonClick();
    void OnGetButtonClick();
    bool IsShowAccount() const { return m_bShowAccount; }

    // The back key declines the offer, as the skip button does.
    bool TakesBackKey() const override;
    void OnBack() override { OnSkipButtonClick(); }

    static constexpr float kOfferSeconds = 5.0f;
    static constexpr const char* kInterstitialPlace = "lifeinter";

private:
    void Hide();
    void EndWithAccount();

    Parts m_parts;
    std::function<void()> m_showAccount;
    std::function<void()> m_addLife;
    // The offer was answered or a video runs: its time-out must not open the end panel.
    bool m_bShowAccount = false;
    Tween m_timeout;
};

} // namespace Quenbrook
