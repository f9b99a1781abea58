#pragma once

#include <string>

namespace Quenbrook {

// Where a bubble's faith comes from, and so which slots of the day's list it goes to.
enum class FaithType : int {
    Level = 0, // right answers: the level slots
    Task = 1,  // faith tasks and the sign-in: the task slots
};

enum class FaithTaskType : int {
    DailyOnline = 0,
    DailyChapter = 1,
    DailyProp = 2,
    BindFacebook = 4,
    SignIn = 999,
};

// Indexes into the faith panel's list of sound clips.
enum class FaithAudioType : int {
    Bgm = 0,
    Tap = 1,
    PopFly = 2,
    BoxOpen = 3,
    CardGot = 4,
    PopClick = 5,
    TreeClick = 6,
    TreeLevelUp = 7,
    CardCollect = 8,
};

// One row of the faith task list. Status 1: the tier is reached and its reward can be claimed.
// Name and Desc stay empty: the list item writes its texts by type.
struct FaithTaskData {
    FaithTaskType Type = FaithTaskType::DailyOnline;
    int Condition = 0;
    int Reward = 0;
    int Status = 0;
    std::string Name;
    std::string Desc;

    bool operator==(const FaithTaskData&) const = default;
};

// The collectible cards are 5001..5012; the tree gives one of the ordinary tokens 6001..6003 when
// no collectible card is drawn.
namespace FaithCards {
inline constexpr int kFirstCard = 5001;
inline constexpr int kCardCount = 12;
inline constexpr int kFirstToken = 6001;
inline constexpr int kTokenCount = 3;
inline constexpr bool IsCollectible(int id) {
    return id >= kFirstCard && id < kFirstCard + kCardCount;
}
inline constexpr bool IsToken(int id) {
    return id >= kFirstToken && id < kFirstToken + kTokenCount;
}
} // namespace FaithCards

} // namespace Quenbrook
