#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/events/EventParams.h"

namespace Quenbrook {

class AnswerBoard;
class Button;
class ChallengeResultDialog;
class GameHead;
class Node;
class QuestionBoard;
class Text;
class ThemeDialog;

// The challenge scene: a round of questions against a countdown of 180 seconds (less when the
// round's window closes sooner), with the hearts of the day and two hints. The countdown runs on
// frame time alone: no dialog of the scene holds it.
class ChallengeMainManager : public Component {
public:
    static ChallengeMainManager* instance;

    enum GameStatus { kWaiting = 0, kRunning = 1, kOver = 2 };
    static constexpr float kStartWait = 5.0f;
    static constexpr int kWarnAt = 5;
    // Canvas units per unit of the scene's world (a screen is 12.8 of them high).
    static constexpr float kWorldUnit = 100.0f;

    // The scene objects the builder hands over; every one is required.
    struct Parts {
        Text* TextHeart = nullptr;
        Node* ImageHeartBg = nullptr;
        Node* LeftHeart = nullptr;
        Node* RightHeart = nullptr;
        Text* TextTime = nullptr;
        Text* TextScore = nullptr;
        Text* TextFlyScore = nullptr;
        // The panel of the score and the hearts, which slides in at the start.
        Node* ImageScoreBg = nullptr;
        Button* BtnTheme = nullptr;
        Button* BtnPrompt = nullptr;
        Node* PromptBtnEft = nullptr;
        Text* TextPrompt = nullptr;
        Node* TextPromptCost = nullptr;
        // Drawn over the hint button once the round's hints are spent.
        Node* PromptDisabledSprite = nullptr;
        // A full-screen red glow, faded through its group alpha.
        Node* ImageWarning = nullptr;
        ChallengeResultDialog* DialogResult = nullptr;
        ThemeDialog* DialogTheme = nullptr;
        QuestionBoard* Question = nullptr;
        AnswerBoard* Answers = nullptr;
        GameHead* Head = nullptr;
    };

    ChallengeMainManager();
    ~ChallengeMainManager() override;

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    bool IsWaiting() const { return m_gameStatus == kWaiting; }
    int Status() const { return m_gameStatus; }
    int CdTime() const { return m_cdTime; }
    bool PromptEnabled() const { return m_promptEnabled; }

    // The flying "+5" from a right answer (a canvas point) to the score; 506 when it lands.
    void ShowScoreAnimation(Vec2 from);
    // The heart breaks in two; 501 half-way.
    void HeartBroken();
    // 1.65 s after an answer: the next question, or the end on the last heart.
    void WhenResult(bool isRight);
    // Ends the round on the result dialog; the head's back button comes here too.
    void FinishLevel();
    void OnClickProp();
    void OnClickBtnTheme();
    void RefteshSceneThemeShow();
    // The round has been answered this far: the answers are locked until the next question.
    void DisablePrompt() { m_promptEnabled = false; }

    void Start() override;
    void Update(float deltaSeconds) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BeginCountdown();
    void ShowTime();
    void FlashWarning();
    void Show();
    void ShowPromptLabel();
    void EnablePromptButton(bool enabled);
    void PlayIntro();
    void OnHeartEvent(int event, const EventParams& params);
    void OnScoreEvent(int event, const EventParams& params);

    Parts m_parts;
    int m_gameStatus = kWaiting;
    int m_cdTime = 0;
    float m_oneTime = 0;
    bool m_promptEnabled = true;
    bool m_promptClicked = false;
    Vec2 m_scorePanelPos;
    Vec2 m_themeButtonPos;
    Scheduler::Handle m_startWait = 0;
    Sequence m_intro;
    Sequence m_promptPop;
    Sequence m_warning;
    Sequence m_scoreFly;
    Sequence m_heartBreak;
    Sequence m_promptGlow;
};

} // namespace Quenbrook
