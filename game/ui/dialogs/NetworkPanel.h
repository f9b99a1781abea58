#pragma once

#include <functional>

#include "game/foundation/clock/PlayPauseSender.h"
#include "game/foundation/content/LevelContentSource.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class Text;

// "No connection" over the level scene when a question picture must be downloaded and the network
// is gone: three retries, then only quitting remains. It holds the question clock from the moment
// it opens (DialogBase) and pauses play over the event bus until a retry succeeds.
class NetworkPanel : public DialogBase, public INetworkPrompt {
public:
    static NetworkPanel* instance;

    struct Parts {
        Text* TitleText = nullptr;
        Text* TipsText = nullptr;
        Text* QuitText = nullptr;
        Text* RetryText = nullptr;
        Button* RetryButton = nullptr;
        Button* QuitButton = nullptr;
    };
    NetworkPanel();
    ~NetworkPanel() override;
    void SetParts(const Parts& parts);

    // Keeps the action that retries the load and opens the panel.
    void InitNetworkPanel(std::function<void()> action) override;
    void OnClickRetryButton();
    void OnClickQuitButton();
    // No way out but a retry or quitting: the back key leaves the panel open.
    int ClickCount() const { return clickCount; }

    static constexpr int kRetries = 3;

protected:
    void OnDisable() override;

private:
    Parts m_parts;
    std::function<void()> CloseAction;
    int clickCount = 0;
    PlayPauseSender m_pause;
};

} // namespace Quenbrook
