#pragma once

#include <memory>
#include <string>

namespace Quenbrook {

class QuestionClock;

// One stopper's hold on the question clock. Take holds the clock of the scene now playing (a
// stopper opened where no question is played holds nothing, and that is no fault); Give hands
// it back. A stopper holds at most one hold: taking again changes nothing. The hold is given
// back when the object ends, so a stopper that is destroyed while open never freezes the clock.
class ClockHold {
public:
    explicit ClockHold(std::string owner = "stopper") : m_owner(std::move(owner)) {}
    ~ClockHold() { GiveIfHeld(); }
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

    void SetOwner(std::string owner) { m_owner = std::move(owner); }
    void Take();
    // A hold given back twice, or one never taken, is ignored with one log line.
    void Give();
    // For the ways out that may follow an explicit Give (a dialog that resumed play with its
    // button, then closed): quiet when nothing is held.
    void GiveIfHeld();
    bool IsHeld() const { return m_bHeld; }

private:
    friend class QuestionClock;
    void TakeOn(QuestionClock* clock);

    std::string m_owner;
    bool m_bHeld = false;
    std::weak_ptr<QuestionClock*> m_clock;
};

} // namespace Quenbrook
