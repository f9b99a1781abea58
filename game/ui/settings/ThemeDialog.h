#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Image;
class Node;
class ScrollView;
class Text;

// The level scene's theme choices: the question board's background, the answer buttons' style
// and the colours of the texts on them. A choice is stored and redrawn at once.
class ThemeDialog : public DialogBase {
public:
    static ThemeDialog* instance;

    ~ThemeDialog() override;

    // The scene objects the builder hands over, and what the first background's preview shows;
    // every scene object is required.
    struct Parts {
        Text* TitleText = nullptr;
        Text* FontText = nullptr;
        // Mark i shows while choice i is the selected one.
        std::vector<Node*> BackChooseObjects;
        std::vector<Node*> FontChooseObjects;
        std::vector<Node*> ButtonChooseObjects;
        ScrollView* BackContent = nullptr;
        ScrollView* ButtonContent = nullptr;
        // The first background's preview ("_1": the first entry) and its frame.
        Image* Back_1_Image = nullptr;
        Image* Frame_1_Image = nullptr;
        // The first preview's picture and frame in the board's ordinary look.
        std::string NoOrlam_1_Sprites;
        std::string NoOrlam_1_Frame;
        // The same while the question board runs its variant look (QuestionBoard::IsOrlamGame).
        std::string Orlam_1_Sprites;
        std::string Orlam_1_Frame;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // Redraws the scene's boards in the stored themes.
    void SetRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }
    // Whether the scene's question board runs its variant look.
    void SetIsOrlamGame(std::function<bool()> query) { m_isOrlamGame = std::move(query); }

    // Opens the dialog with the stored choices marked and scrolled into view.
    void InitThemeDialogShow();
    void OnCloseButtonClick();
    // The back key does what the close button does.
    void OnBack() override;
    void OnBackThemeButtonClick(int index);
    void OnFontThemeButtonClick(int index);
    void OnButtonThemeButtonClick(int index);

    // How far each list is scrolled so that the selected entry shows.
    static float BackListOffset(int backId);
    static float ButtonListOffset(int buttonId);

    void Awake() override;

private:
    static void ShowMark(const std::vector<Node*>& marks, int selected);
    void PlaceLists(bool scrollable);
    void Redraw();

    Parts m_parts;
    std::function<void()> m_redraw;
    std::function<bool()> m_isOrlamGame;
};

} // namespace Quenbrook
