#pragma once

namespace Quenbrook {

// The result flow of the level scene: what the level controller opens when a question is missed
// or a level is finished. The result dialogs provide it; without it the controller keeps the
// player going with plain steps (a miss replays the question, a finished level advances).
class ILevelResults {
public:
    virtual ~ILevelResults() = default;

    // The fail dialog: type 1 retry only, type 2 skip and retry.
    virtual void ShowFail(int nType) = 0;
    virtual void ShowRecovery() = 0;
    // The level-complete dialog for a finished level (it advances the level itself).
    virtual void ShowLevelComplete() = 0;
    // The chapter reward of every fourth finished level (it advances the level itself).
    virtual void ShowChapterReward() = 0;
};

// The level tutorial as the level controller leads it.
class ILevelGuide {
public:
    virtual ~ILevelGuide() = default;

    // The tutorial's first step, shown 0.6 s after the scene starts.
    virtual void ShowNormal() = 0;
    virtual void ShowStep(int step) = 0;
    virtual void Hide() = 0;
};

} // namespace Quenbrook
