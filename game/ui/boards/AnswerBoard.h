#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/content/LevelItem.h"
#include "game/foundation/content/PropType.h"
#include "game/ui/boards/ButtonType.h"

namespace Quenbrook {

class AnswerItem;
class Node;

// What the answer board asks of the rest of the level scene. Every entry may be left empty;
// the board then simply does not take that step.
struct AnswerBoardActions {
    // The verdict, 1.65 s after the tap: MainManager::WhenRight (true) or WhenFail (false).
    std::function<void(bool right)> Verdict;
    // Stops the question timer at the tap.
    std::function<void()> StopTimer;
    // The diamond flight of a right answer; the board has already paid the diamonds.
    std::function<void(Node& from, int diamonds)> RightDiamondFlight;
    // Adds the faith of a right answer and shows its flight from the button.
    std::function<void(Node& from, int faith)> AddFaith;
    // Redraws the head-up display's counts after a prop was paid with diamonds.
    std::function<void()> RefreshHead;
    // Counts one prop use for the daily faith task.
    std::function<void()> DailyPropAdd;
    // Opens the no-prop dialog for a prop; onVideoDone runs once a free video has finished.
    std::function<void(PropType prop, std::function<void()> onVideoDone)> ShowNoPropDialog;
    // While true, taps on the answers are ignored (a round's start-up wait).
    std::function<bool()> IsBusy;
    // The answer's judgement at the very tap (a round writes its score and hearts through here).
    std::function<void(bool right)> AtTap;
    // Half-way through the flip, 0.3 s after the tap: the score flight or the heart break.
    std::function<void(Node& button, bool right)> AtFlipMiddle;
    // False where a right answer pays nothing (a challenge round): no diamonds, no faith, and
    // the tutorial does not move.
    bool PaysRightAnswer = true;
};

// What the tutorial lends the answer board; either entry may be left empty.
struct AnswerBoardGuide {
    // The tutorial is showing in this scene (GuideManager::IsNormalGuide).
    std::function<bool()> IsNormalGuide;
    // Points the tutorial hand at the lifted right answer.
    std::function<void(Node& target)> PointGuideHand;
};

// Lays out the answer buttons of the current question in a shuffled order, and applies the
// hint and delete props. The right answer is always button 0 of the list; only where it stands
// is random.
class AnswerBoard : public Component {
public:
    static AnswerBoard* instance;

    // Where the question of an order comes from; without one, the current level of the catalogue.
    using QuestionSource = std::function<const LevelItem*(int order)>;
    void SetQuestionSource(QuestionSource source) { m_questionSource = std::move(source); }
    // The question of an order as the scene's source gives it, or null.
    const LevelItem* QuestionOf(int order) const;

    // The buttons the builder hands over, every one required, and the pictures of the themes.
    struct Parts {
        // Answer0 to Answer3; the first is always the right answer.
        std::vector<AnswerItem*> AnswerList;
        // One entry per button theme, for each look of a button (ButtonType).
        std::vector<std::string> NormalSprites, BetweenSprites, LightSprites, RightSprites, WrongSprites;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void SetActions(AnswerBoardActions actions) { m_actions = std::move(actions); }
    const AnswerBoardActions& Actions() const { return m_actions; }
    void SetGuideHooks(AnswerBoardGuide guide) { m_guide = std::move(guide); }
    const AnswerBoardGuide& GuideHooks() const { return m_guide; }

    // The faith a right answer pays; the faith configuration replaces it once it is read.
    void SetRightFaith(int faith) { m_rightFaith = faith; }
    int RightFaith() const { return m_rightFaith; }

    // Where the scene laid out the four buttons, recorded before the first question moves them.
    const std::vector<Vec2>& AnswerPosList() const { return m_answerPosList; }

    const LevelItem& ItemLevel() const { return m_itemLevel; }

    static constexpr int kRightDiamonds = 2;
    static constexpr float kPopInGrow = 0.4f;
    static constexpr float kPopInSettle = 0.2f;
    static constexpr float kDarkFade = 0.2f;
    static constexpr int kGuideSortOrder = 20;
    static constexpr int kNormalSortOrder = 5;

    AnswerBoard();
    ~AnswerBoard() override;

    // Layout positions for a question of n answers; four answers stand at AnswerPosList().
    std::vector<Vec2> LayoutFor(int n) const;

    void Show(float fDelayTime, int nOrder, bool isReply);
    std::string GetAnswerButtonSprite(ButtonType type) const;
    // The tint of that look's face for the current answer-button theme (BoardSurfaces).
    Color GetAnswerButtonFace(ButtonType type) const;
    void RefreshAnswerShow();
    // Applies the hint (isRight) or the delete prop to the first button it fits; end runs once
    // the prop is used.
    void Hint(std::function<void()> end, bool isRight);
    // The challenge's hint: answers the question with its first right answer not yet hinted, as a
    // right tap would, the verdict about 1.25 s later; then done. False when nothing can take it.
    bool HintInChallenge(std::function<void()> done);
    // Locks every button: a question takes one answer.
    void SetAllAnswerClock();
    void SetAllWrongDark();
    void SetInGuide(bool isInGuide);
    // True once a button of this question was tapped or hinted into an answer.
    bool IsAnswered() const { return m_bAnswered; }
    void MarkAnswered() { m_bAnswered = true; }
    // A right answer is paid at the tap and moves the progress on at its verdict: the saves
    // between wait for the verdict, so a kill in between loses both and the question, asked
    // again, pays once.
    void HoldSavesUntilVerdict() { m_paymentSaves.emplace(); }
    void SaveAfterVerdict() { m_paymentSaves.reset(); }

    void Start() override;

private:
    void RecordLayout();

    Parts m_parts;
    AnswerBoardActions m_actions;
    AnswerBoardGuide m_guide;
    QuestionSource m_questionSource;
    int m_rightFaith = 5;
    std::vector<Vec2> m_answerPosList;
    LevelItem m_itemLevel;
    bool m_bLayoutRecorded = false;
    bool m_bAnswered = false;
    std::optional<DataManager::SaveTransaction> m_paymentSaves;
};

} // namespace Quenbrook
