#pragma once

#include <optional>

namespace Quenbrook {

// What the scenes feed into the faith progression: the faith of a right answer and the counts of
// the daily faith tasks. The faith progression registers it with the game's Features; while it is
// missing, the scenes pay their default faith to nobody and count nothing.
class IDailyFaith {
public:
    virtual ~IDailyFaith() = default;

    // The faith one right answer in a level pays, or none while the faith configuration is missing.
    virtual std::optional<int> LevelFaithNum() const = 0;
    // Puts a right answer's faith into the day's bubbles.
    virtual void AddLevelFaith(int faith) = 0;
    // A hint or a delete paid with an owned prop or diamonds (never a free video).
    virtual void DailyPropAdd() = 0;
    // The level-complete screen completed a chapter's picture.
    virtual void DailyChapterAdd() = 0;
    // The player logged in with the social network (the social login's SetFaithBindFacebook).
    virtual void BindFacebook() = 0;
};

} // namespace Quenbrook
