#pragma once

#include "engine/scene/Component.h"
#include "game/challenge/ChallengeRankPlayer.h"

namespace Quenbrook {

class Button;
class Image;
class Node;
class Text;

// One line of the rankings: place (a medal for 1 to 3), reward, name and score; on the player's
// own line the gift button that claims the reward while it can be claimed.
class ChallengeRankItem : public Component {
public:
    struct Parts {
        Image* ImageMedal = nullptr;
        Text* TextRank = nullptr;
        Image* ImageBox = nullptr;
        Image* ImageBoxOpen = nullptr;
        Node* ImageDiamond = nullptr;
        Text* TextDiamond = nullptr;
        Text* TextNick = nullptr;
        Text* TextScore = nullptr;
        Node* ImageMine = nullptr;
        Node* ImageUpBg = nullptr;
        Node* ImageDownBg = nullptr;
        Button* GiftButton = nullptr;
        Button* HeadButton = nullptr;
        Text* HeadIcon = nullptr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void Bind();

    void SetData(const ChallengeRankPlayer& player, bool isDay);
    const ChallengeRankPlayer& Player() const { return m_player; }
    bool IsDay() const { return m_IsDay; }
    void OnClickGift();
    void OnClickHead();

private:
    Parts m_parts;
    ChallengeRankPlayer m_player;
    bool m_IsDay = true;
};

} // namespace Quenbrook
