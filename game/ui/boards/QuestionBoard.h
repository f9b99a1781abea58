#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Quenbrook {

class Button;
class Image;
class Node;
class ShowImagePanel;
class Text;
struct LevelItem;

// The question of the current order: its text and, for a picture question, the picture (built
// in or fetched), which opens enlarged on a tap; after an answer, the verdict badge. Dressed in
// the player's background theme.
class QuestionBoard : public Component {
public:
    static QuestionBoard* instance;

    // Puts a fetched question picture into a slot and calls succ or fail; the content server's
    // loader connects here. Without one, a picture that is not built in counts as not loaded.
    using LoadLevelImageAction = std::function<void(const std::string& name, Image& slot,
                                                    std::function<void()> succ, std::function<void()> fail)>;

    // The scene objects the builder hands over, all required, and the pictures of the themes.
    struct Parts {
        Image* ImgBack = nullptr;
        Image* ImageFrame = nullptr;
        // The strip under a picture question that carries its text (TextTips2).
        Image* TipsImage = nullptr;
        // The text of a text question, and of a picture question.
        Text* TextTips = nullptr;
        Text* TextTips2 = nullptr;
        // The question's picture.
        Image* ImageTips = nullptr;
        // The notice that a picture could not be fetched.
        Text* TextNet = nullptr;
        // The verdict badge and its caption, and their group, which fades in and out.
        Image* ImgStates = nullptr;
        Text* TextStates = nullptr;
        Node* CanvasGroup = nullptr;
        // The magnifier that marks a picture as tappable.
        Node* BigImageObject = nullptr;
        // The board's own button: live on picture questions only.
        Button* BtSelf = nullptr;

        // One entry per background theme: the background, its frame, the text strip.
        std::vector<std::string> BackSpr, BackFrameSpr, QuesSpr;
        // What theme 0 shows instead in the variant look (IsOrlamGame).
        std::string Orlam_0_BackSpr, Orlam_0_BackFrameSpr, Orlam_0_BackQuesSpr;
        // Stands in the picture's place while it is fetched or when it cannot be.
        std::string SpriteNet;
        // The verdict badges, one entry per background theme, and theme 0's in the variant look.
        std::vector<std::string> RightSpr, WrongSpr;
        std::string Orlam_0_RightSpr, Orlam_0_WrongSpr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // Where the question of an order comes from; without one, the current level of the catalogue.
    using QuestionSource = std::function<const LevelItem*(int order)>;
    void SetQuestionSource(QuestionSource source) { m_questionSource = std::move(source); }

    // The board runs its variant look ("Orlam"): background theme 0 takes the Orlam_0_ pictures.
    void SetIsOrlamGame(bool on) { m_isOrlamGame = on; }
    bool IsOrlamGame() const { return m_isOrlamGame; }
    // A text question's text opens with the "Pregunta:" caption.
    void SetIsShowTips(bool on) { m_isShowTips = on; }
    bool IsShowTips() const { return m_isShowTips; }

    // The enlarged-picture panel; optional: without one a picture does not enlarge.
    void SetShowImagePanel(ShowImagePanel& panel) { m_ShowImagePanel = &panel; }
    // Closes the enlarged picture if it is open (a missed question leaves it behind).
    void HideImagePanel();

    // --- run time
    int Order() const { return m_nOrder; }
    // Where the picture sits in the board's layout, before a question moves it.
    Vec2 ImageTipsLayoutPosition() const { return m_imageTipsLocalPos; }

    static constexpr Vec2 kTextBoardPos{0, 246};
    static constexpr Vec2 kPictureBoardPos{0, 216};
    static constexpr float kStatesFade = 0.2f;
    static constexpr int kGuideSortOrder = 20;
    static constexpr int kNormalSortOrder = 1;

    QuestionBoard();
    ~QuestionBoard() override;

    void SetLoadLevelImageAction(LoadLevelImageAction action) { m_loadLevelImage = std::move(action); }

    void Show(float fDelay, int nOrder);
    // Fades in the verdict badge of a right (bTrue) or wrong answer; HideStates takes it away.
    void ShowStates(bool bTrue);
    void HideStates();
    void RefreshQuestionTheme();
    void OnClickBigImageButton();
    void SetInGuide(bool isInGuide);
    // The question text as it would be set for a text-only question.
    std::string TipsText(const std::string& question) const;

    void Start() override;

private:
    // Fills in the question once the entrance delay is over.
    void InitTips();
    void RecordLayout();
    void ShowPicture(const std::string& name);
    int BackTheme() const;

    Parts m_parts;
    bool m_isOrlamGame = false;
    bool m_isShowTips = true;
    ShowImagePanel* m_ShowImagePanel = nullptr;
    int m_nOrder = 0;
    Vec2 m_imageTipsLocalPos;
    LoadLevelImageAction m_loadLevelImage;
    QuestionSource m_questionSource;
    Scheduler::Handle m_fill = 0;
    bool m_bLayoutRecorded = false;
    // Fetches answer late; only the newest one may touch the board.
    uint64_t m_pictureRequest = 0;
    Tween m_statesFade;
};

} // namespace Quenbrook
