#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/events/EventParams.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class ChallengeInfoDialog;
class ChallengeRankDialog;
class Node;
class Text;

// The challenge lobby of the home screen: today's two rounds with their countdowns and play
// buttons, the hearts, the rules and the rankings. While shown it refreshes once a second, which
// also runs the schedule's day change, at midnight too.
class ChallengeDialog : public DialogBase {
public:
    struct Parts {
        Text* TextTitle = nullptr;
        Text* RemainText1 = nullptr;
        Button* PlayButton1 = nullptr;
        Button* SoonButton1 = nullptr;
        Text* RemainText2 = nullptr;
        Button* PlayButton2 = nullptr;
        Button* SoonButton2 = nullptr;
        Text* HeartText = nullptr;
        Text* HeartAddText = nullptr;
        std::array<Node*, 3> EftGO{};
        Button* More = nullptr;
        Button* Info = nullptr;
        Button* Rank = nullptr;
        Button* Close = nullptr;
        ChallengeInfoDialog* InfoDialog = nullptr;
        ChallengeRankDialog* RankDialog = nullptr;
    };

    static constexpr float kHeartRise = 32.0f;
    static constexpr float kHeartRiseTime = 0.5f;

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void Bind();

    // isBack: a round has just ended; the lobby shows at once with the rank dialog over it.
    void Show(bool isBack);
    void RefreshUI();

    void OnClickPlay1();
    void OnClickPlay2();
    void OnClickSoon();
    void OnClickMore();
    void OnClickInfo();
    void OnClickRank();
    void OnClickClose();
    void OnBack() override { OnClickClose(); }

    void Update(float deltaSeconds) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickPlay(bool first);
    void ShowRank();
    void OnHeartEvent(int event, const EventParams& params);
    void OnEffectEvent(int event, const EventParams& params);

    Parts m_parts;
    float m_cdTime = 0;
    Vec2 m_heartAddTextLocalPos;
    bool m_bHeartPosTaken = false;
    // A round was entered: the scene is about to change, and a refresh now would end the round.
    bool m_bRoundStarting = false;
    Sequence m_heartAdd;
};

} // namespace Quenbrook
