#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "game/foundation/ads/AdPlacements.h"
#include "game/foundation/events/EventParams.h"

namespace Quenbrook {

class AnswerBoard;
class GameHead;
class Node;
class NoPropDialog;
class PropButtons;
class QuestionBoard;
class TimeCount;

// The controller of the level scene "Main": shows one question after another, takes the verdict
// of every answer, moves the stored progress on, reports each answer to the task engine and to
// analytics, and closes the level. A level is three questions; the scene always starts it at
// order 1, and the stored CurrentOrder only records the furthest question answered right.
class MainManager : public Component {
public:
    static MainManager* instance;

    MainManager();
    ~MainManager() override;

    // --- state (none of it is stored: a scene load starts again at order 1)
    int m_nOrder = 1;
    // Wrong answers and timeouts since the order last changed.
    int m_nWrongTimes = 0;
    // Wrong answers since the last interstitial opportunity.
    int m_nInstertitialTime = 0;
    // The level tutorial runs in this scene.
    bool IsGuide = false;

    // --- scene references (the scene builder fills them)
    Node* FaithButton = nullptr;
    GameHead* m_gameHead = nullptr;
    TimeCount* m_timeCount = nullptr;
    QuestionBoard* m_questionBoard = nullptr;
    AnswerBoard* m_answerBoard = nullptr;
    PropButtons* m_propButtons = nullptr;
    NoPropDialog* m_dialogNoProp = nullptr;

    // --- the result dialogs of the level, which their own work connects. Each one left empty
    // falls back to a plain step that keeps the player going (see WhenFail and FinishLevel).
    struct ResultDialogs {
        // The fail dialog: type 1 retry only, type 2 skip and retry.
        std::function<void(int nType)> ShowFail;
        std::function<void()> ShowRecovery;
        // The level-complete dialog for a finished level (it advances the level itself).
        std::function<void()> ShowLevelComplete;
        // The chapter reward of every fourth finished level (it advances the level itself).
        std::function<void()> ShowChapterReward;
    };
    void SetResultDialogs(ResultDialogs dialogs) { m_results = std::move(dialogs); }

    // --- the level tutorial and the faith panel, connected by their own work
    struct GuideHooks {
        // The tutorial's first step, shown 0.6 s after the scene starts.
        std::function<void()> ShowNormal;
        std::function<void(int step)> ShowStep;
        std::function<void()> Hide;
    };
    // Without a tutorial the scene never counts as a tutorial scene: nothing would lead the
    // player through it, and the timer and the props would stay held for nothing.
    void SetGuide(GuideHooks guide) { m_guide = std::move(guide); }
    bool HasGuide() const { return static_cast<bool>(m_guide.ShowNormal); }
    void SetInFaithPanel(std::function<bool()> inFaithPanel) { m_inFaithPanel = std::move(inFaithPanel); }
    bool InFaithPanel() const { return m_inFaithPanel && m_inFaithPanel(); }
    void SetOpenFaithPanel(std::function<void()> open) { m_openFaithPanel = std::move(open); }
    bool CanOpenFaithPanel() const { return static_cast<bool>(m_openFaithPanel); }

    // --- operations
    void Show(bool isReplay);
    // The same order again, answers not shuffled.
    void Replay();
    // A new order clears the wrong answers; the same order changes nothing.
    void SetOrder(int nOrder);
    // The answer board's verdicts, 1.65 s after the tap; the timer's timeout is a WhenFail.
    void WhenRight();
    void WhenFail();
    void FinishLevel();
    // The fail dialog calls it when it opens: one try after every third wrong answer.
    void ShowInterstitial();
    // The timer listens to PlayPause itself; this is the same rule for a caller that has no bus
    // at hand ([n != 0] stops, [0] or nothing resumes, unless the faith panel is open).
    void OnPausePlay(int key, const EventParams& param);
    void OnGuideStep(int key, const EventParams& param);
    void OnClickFaithButton();

    static constexpr float kEntranceDelay = 0.25f;
    static constexpr float kPropBarDelay = 0.6f;
    static constexpr float kGuideDelay = 0.6f;
    static constexpr int kInterstitialEvery = 3;
    static constexpr int kLoggedChapters = 15;
    static constexpr int kPiecesPerPicture = 4;
    static constexpr int kGuideSortOrder = 20;
    static constexpr const char* kInterstitialPlace = AdPlacements::kInterstitial;

    void Start() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LogAnswer(bool right);
    void SetBoardsInGuide(bool questionBoard, bool timer, bool answers);

    ResultDialogs m_results;
    GuideHooks m_guide;
    std::function<bool()> m_inFaithPanel;
    std::function<void()> m_openFaithPanel;
};

} // namespace Quenbrook
