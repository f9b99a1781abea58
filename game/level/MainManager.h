#pragma once

#include "engine/scene/Component.h"
#include "game/foundation/ads/AdPlacements.h"
#include "game/foundation/events/EventParams.h"
#include "game/level/LevelSeams.h"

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

    // --- scene references (the scene builder fills them, once)
    struct Parts {
        Node* FaithButton = nullptr;
        GameHead* Head = nullptr;
        TimeCount* Timer = nullptr;
        QuestionBoard* Question = nullptr;
        AnswerBoard* Answers = nullptr;
        PropButtons* Props = nullptr;
        NoPropDialog* DialogNoProp = nullptr;
    };
    // Every part is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    Node* FaithButton() const { return m_parts.FaithButton; }

    // --- state (none of it is stored: a scene load starts again at order 1)
    int Order() const { return m_nOrder; }
    // Wrong answers and timeouts since the order last changed.
    int WrongTimes() const { return m_nWrongTimes; }
    // Wrong answers since the last interstitial opportunity.
    int InterstitialMisses() const { return m_nInstertitialTime; }
    // The level tutorial runs in this scene.
    bool IsGuide() const { return m_bGuide; }
    // The tutorial ends (or a test plays the scene as a tutorial).
    void SetIsGuide(bool guide) { m_bGuide = guide; }

    // --- the result flow and the tutorial, which their own work provides (both outlive no scene:
    // they are components of it). Without results a miss replays and a finished level advances;
    // without a tutorial the scene never counts as a tutorial scene: nothing would lead the
    // player through it, and the timer and the props would stay held for nothing.
    void SetResults(ILevelResults* results) { m_results = results; }
    void SetGuide(ILevelGuide* guide) { m_guide = guide; }
    bool HasGuide() const { return m_guide != nullptr; }
    // The faith panel is the game's registered one (see Features); none until faith exists.
    bool InFaithPanel() const;
    bool CanOpenFaithPanel() const;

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
    // at hand ([1] takes and [0] or nothing gives back the sender's hold on the clock).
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

    Parts m_parts;
    int m_nOrder = 1;
    int m_nWrongTimes = 0;
    // "Instertitial" as the game has always spelt this count.
    int m_nInstertitialTime = 0;
    bool m_bGuide = false;
    ILevelResults* m_results = nullptr;
    ILevelGuide* m_guide = nullptr;
};

} // namespace Quenbrook
