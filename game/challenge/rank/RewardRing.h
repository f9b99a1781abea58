#pragma once

namespace Quenbrook {

// The box's three prizes as a ring over five slots: slot 2 is the middle (the selection), 1 and
// 3 its visible neighbours, 0 and 4 the hidden ends. A tap turns the ring so the tapped slot's
// prize comes to the middle.
class RewardRing {
public:
    static constexpr int kSlots = 5;
    static constexpr int kMiddle = 2;
    static constexpr int kPrizes = 3;

    // The prize (0 to 2) slot shows.
    int PrizeAt(int slot) const { return ((m_selected + slot - kMiddle) % kPrizes + kPrizes) % kPrizes; }
    int Selected() const { return m_selected; }
    // The ring turns left when a slot right of the middle was tapped, right otherwise.
    static bool MovesLeft(int tappedSlot) { return tappedSlot > kMiddle; }
    void Tap(int slot) { m_selected = PrizeAt(slot); }
    void Reset() { m_selected = 1; }

private:
    int m_selected = 1;
};

} // namespace Quenbrook
