#pragma once

#include <functional>

#include "game/level/LevelSeams.h"

namespace Quenbrook::Testing {

// The level scene's seams, answered by lambdas a test fills in (an empty one does nothing).
struct RecordingResults : ILevelResults {
    std::function<void(int)> Fail;
    std::function<void()> Recovery, LevelComplete, ChapterReward;

    void ShowFail(int nType) override { Call(Fail, nType); }
    void ShowRecovery() override { Call(Recovery); }
    void ShowLevelComplete() override { Call(LevelComplete); }
    void ShowChapterReward() override { Call(ChapterReward); }

private:
    template <typename F, typename... A> static void Call(const F& f, A... a) {
        if (f) {
            f(a...);
        }
    }
};

struct RecordingGuide : ILevelGuide {
    std::function<void()> Normal, Hidden;
    std::function<void(int)> Step;

    void ShowNormal() override {
        if (Normal) {
            Normal();
        }
    }
    void ShowStep(int step) override {
        if (Step) {
            Step(step);
        }
    }
    void Hide() override {
        if (Hidden) {
            Hidden();
        }
    }
};

} // namespace Quenbrook::Testing
