#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "game/faith/FaithTypes.h"
#include "game/faith/panel/FaithBasePanel.h"

namespace Quenbrook {

class Button;
class Image;

// The card faces (card id - 5001) and the four series backs.
struct FaithCardPictures {
    std::array<std::string, FaithCards::kCardCount> CardSpriteList;
    std::array<std::string, 4> LockedCardSpriteList;
    const std::string& Face(int cardId) const;
    const std::string& Back(int cardId) const;
};

// One gallery tile: the card's face, covered by its series back while it is locked.
class FaithCard : public Component {
public:
    void SetParts(Image* cardImage, Image* lockedImage, const FaithCardPictures* pictures);
    void Init(int cardId, bool unLocked);
    int GetID() const { return _faithCardID; }

private:
    Image* m_cardImage = nullptr;
    Image* m_lockedImage = nullptr;
    const FaithCardPictures* m_pictures = nullptr;
    int _faithCardID = 0;
};

// The gallery of the twelve collectible cards.
class FaithCardPanel : public FaithBasePanel {
public:
    void SetCards(std::vector<FaithCard*> cards) { m_cards = std::move(cards); }
    void Show();
    void OnClickCloseButton();
    void OnBack() override { OnClickCloseButton(); }

private:
    std::vector<FaithCard*> m_cards;
};

// A newly won card: it flips from its series back to its face, then a tap sends it into the
// gallery button.
class FaithCardGotPanel : public FaithBasePanel {
public:
    void SetParts(Button* cardImage, Image* cardPicture, const FaithCardPictures* pictures,
                  std::function<Vec2()> galleryButtonPosition);
    void Show(int cardId);
    void ChooseCardEvent();
    // The back key taps the card, once it can be tapped.
    void OnBack() override;
    static int GetIdx(int cardId);

    static constexpr float kStartWidth = 2.0f;
    static constexpr float kWidenTime = 0.1f;
    static constexpr float kFlipHalfTime = 0.3f;
    static constexpr float kHoldTime = 1.0f;
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kFlightScale = 0.2f;

private:
    Button* m_cardButton = nullptr;
    Image* m_cardPicture = nullptr;
    const FaithCardPictures* m_pictures = nullptr;
    std::function<Vec2()> m_galleryButtonPosition;
    Sequence m_flip;
    bool m_bSent = false;
};

} // namespace Quenbrook
