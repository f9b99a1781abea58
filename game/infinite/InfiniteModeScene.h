#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/content/InfiniteLevel.h"
#include "game/foundation/events/EventParams.h"

namespace Quenbrook {

class Button;
class ClipPlayer;
class GameHead;
class Image;
class InfiniteAccountPanel;
class InfiniteAddLifePanel;
class InfiniteTime;
class Node;
class SettingDialog;
class Text;

// The endless true-or-false game: one statement, a "true" and a "false" button, the ten-second
// bar with its hearts, three props (extra time, hint, skip), the extra-life offer and the end
// panel. One game per load of the scene.
class InfiniteModeScene : public Component {
public:
    static inline InfiniteModeScene* instance = nullptr;

    InfiniteModeScene();
    ~InfiniteModeScene() override;

    struct Parts {
        Node* QuestionPart = nullptr;
        Text* QuestionText = nullptr;
        Node* AnswerPart = nullptr;
        // 0 the "true" button, 1 the "false" button; looks 0 normal, 1 right, 2 wrong.
        std::vector<Image*> AnswerImages;
        std::vector<std::string> AnswerSprites;
        Button* AnswerTrueButton = nullptr;
        Button* AnswerFalseButton = nullptr;
        // The right and the wrong mark, playing "duihao" and "cuohao".
        ClipPlayer* AnswerTrueObject = nullptr;
        ClipPlayer* AnswerFalseObject = nullptr;
        Text* ScoreText = nullptr;
        // The diamonds on offer; looks 0 lit, 1 dim. One flying diamond each.
        std::vector<Image*> DiamondImages;
        std::vector<std::string> DiamondSprites;
        std::vector<Node*> FlyDiamonds;
        Node* DiamondFlyEnd = nullptr;
        Node* DropPart = nullptr;
        Button* DropAddTimeButton = nullptr;
        Button* DropHintButton = nullptr;
        Button* DropPassLevelButton = nullptr;
        // Per prop (0 time, 1 hint, 2 skip): the owned count and the price tag.
        std::vector<Text*> DropCounts;
        std::vector<Node*> DropPrices;
        // The badge each count sits on; it shows and hides with its count.
        std::vector<Node*> DropCountBadges;
        InfiniteTime* Time = nullptr;
        InfiniteAddLifePanel* AddLifePanel = nullptr;
        InfiniteAccountPanel* AccountPanel = nullptr;
        GameHead* Head = nullptr;
        SettingDialog* Setting = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void OnAnswerTrueButtonClick();
    void OnAnswerFalseButtonClick();
    void OnDropAddTimeButtonCilck();
    void OnDropHintButtonCilck();
    void OnDropPassLevelButtonCilck();
    // The last heart is gone.
    void TimeOverEvent();
    // The extra-life video has paid.
    void AddLifeEvent();
    // PlayPause on the event bus: [1] holds the bar for its sender, [0] gives the hold back.
    void OnPauseEvent(int key, const EventParams& param);
    // The window lost or got the focus: losing it pauses the game under the settings dialog.
    void OnFocusEvent(bool focused);

    // --- state, as the game and its tests read it
    const InfiniteLevelItem* CurrentLevelItem() const { return m_currentLevelItem; }
    bool CurrentAnswer() const { return m_bCurrentAnswer; }
    int CurrentScoreCount() const { return m_nCurrentScoreCount; }
    int ScoreAddNumber() const { return m_nScoreAddNumber; }
    int CurrentDiamond() const { return m_nCurrentDiamond; }
    int CurrentDiamondCount() const { return m_nCurrentDiamondCount; }
    bool AnswerIsClick() const { return m_bAnswerIsClick; }
    bool IsAddLife() const { return m_bAddLife; }
    bool GameIsOver() const { return m_bGameIsOver; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr int kStartScore = 30;
    static constexpr int kStreakScore = 10;
    // Diamonds on offer are drawn from [kLeastDiamonds, kMostDiamonds).
    static constexpr int kLeastDiamonds = 2;
    static constexpr int kMostDiamonds = 6;
    static constexpr float kIntroGrow = 0.3f;
    static constexpr float kIntroSettle = 0.18f;
    static constexpr float kIntroDropPause = 0.1f;
    static constexpr float kIntroOvershoot = 1.1f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kShowResultTime = 0.55f;
    static constexpr float kSquashTime = 0.2f;
    static constexpr float kSwapSquashTime = 0.08f;
    static constexpr float kButtonResetDelay = 0.1f;

private:
    enum Look { Normal = 0, Right = 1, Wrong = 2 };

    void Answer(bool saysTrue, int buttonIndex);
    void ScoreRight();
    void PlayMark(ClipPlayer& mark, const std::string& clip);
    void AddDiamon();
    void RefreshQuestionEvent();
    void DrawDiamonds();
    void InitDropCount();
    void ShowAccount();
    void TakeStatement(bool isFirst);
    void SetLook(int buttonIndex, Look look);
    void Refused();

    Parts m_parts;
    const InfiniteLevelItem* m_currentLevelItem = nullptr;
    bool m_bCurrentAnswer = false;
    int m_nCurrentScoreCount = 0;
    int m_nScoreAddNumber = 0;
    int m_nCurrentDiamond = 0;
    int m_nCurrentDiamondCount = 0;
    bool m_bAnswerIsClick = false;
    bool m_bAddLife = false;
    bool m_bGameIsOver = false;
    Sequence m_intro;
    Sequence m_transition;
    Sequence m_flight;
};

} // namespace Quenbrook
