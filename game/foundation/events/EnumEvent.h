#pragma once

namespace Quenbrook {

// Keys of EnumEventSystem. EnumEvent and TaskEvent share one integer key space, so
// their values in use never overlap. Start, Task, Challenge and End are bounds of
// their ranges and are never sent.
enum class EnumEvent : int {
    Start = 0,
    PlayPause = 10,
    GuideStep = 11,
    Task = 100,
    Prop = 200,
    Collect = 300,
    Achievement = 400,
    AchievementAvator = 401,
    AchievementPlayer = 402,
    Challenge = 500,
    ChallengeHeart = 501,
    ChallengeBoxGift = 502,
    ChallengeDailogEft = 503,
    ChallengeRankClick = 504,
    ChallengeHead = 505,
    ChallengeScore = 506,
    LevelAsset = 600,
    End = 999,
};

// The task engine's keys, inside EnumEvent's Task range (Start is the same key as
// EnumEvent::Task). Start, GiftLevelUp and GiftGot are never sent.
enum class TaskEvent : int {
    Start = 100,
    TaskIconInit = 101,
    TaskIconRefresh = 102,
    TaskDone = 103,
    TaskReward = 104,
    TaskRefresh = 105,
    GiftRefresh = 106,
    GiftLevelUp = 107,
    GiftCanGot = 108,
    GiftGot = 109,
};

} // namespace Quenbrook
