#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/faith/FaithTypes.h"
#include "game/faith/panel/FaithBasePanel.h"
#include "game/foundation/events/EventListener.h"

namespace Quenbrook {

class Button;
class Image;
class Text;

// Pictures of the task panel: the icons by FaithTaskType value 0..4, the day tiles (0 not yet
// signed, 1 signed) and the claim button (0 enabled, 1 disabled).
struct FaithTaskPictures {
    std::array<std::string, 5> TaskIconSpriteList;
    std::array<std::string, 2> SignInSpriteList;
    std::array<std::string, 2> ButtonSpriteList;
};

// One faith task row with its claim button.
class FaithTaskItem : public Component {
public:
    struct Parts {
        Image* IconImage = nullptr;
        Text* NameText = nullptr;
        Text* DescText = nullptr;
        Button* GotButton = nullptr;
        Text* GotText = nullptr;
    };
    void SetParts(const Parts& parts, const FaithTaskPictures* pictures);
    void Show(const FaithTaskData& data);
    void Hide();
    void EnableGotButton(bool enabled);
    void OnClickGotButton();

private:
    Parts m_parts;
    const FaithTaskPictures* m_pictures = nullptr;
    FaithTaskData m_faithTaskData;
};

// The seven-day sign-in and the day's faith tasks. Its rows follow the faith bus's FaithTask
// while it is shown.
class FaithTaskPanel : public FaithBasePanel {
public:
    struct Parts {
        Text* TitleText = nullptr;
        std::vector<Image*> SignInImageList;
        std::vector<Text*> SignInTextList;
        Button* SignInButton = nullptr;
        Text* SignInText = nullptr;
        std::vector<FaithTaskItem*> TaskItemList;
    };
    void SetParts(const Parts& parts, const FaithTaskPictures* pictures, std::function<void()> closed);
    void Show();
    void RefreshSignIn();
    void RefreshTaskList();
    void EnableSignInButton(bool enabled);
    void OnClickSignInButton();
    void OnClickCloseButton();
    void OnBack() override { OnClickCloseButton(); }
    void HandleEventCallback(int key, const EventParams& params);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Parts m_parts;
    const FaithTaskPictures* m_pictures = nullptr;
    std::function<void()> m_closed;
};

} // namespace Quenbrook
