#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Button;
class Image;
class Node;
class Text;

// The end of an endless game: its score, the best score before it (with a badge when this game
// beat it) and the diamonds it won, then home or a new game. Its backdrop takes every tap.
class InfiniteAccountPanel : public Component, public BackKeyTarget {
public:
    static inline InfiniteAccountPanel* instance = nullptr;

    InfiniteAccountPanel();
    ~InfiniteAccountPanel() override;

    struct Parts {
        // Rows of kDigits digit images each.
        std::vector<Image*> CurrentScoreImages;
        std::vector<Image*> HighScoreImages;
        std::vector<Image*> DiamondImages;
        // The picture of each digit, by the digit.
        std::vector<std::string> NumberSprites;
        Node* HighScoreObject = nullptr;
        Image* HighScoreTipsImage = nullptr;
        Image* HighScoreText = nullptr;
        Image* CurrentScoreText = nullptr;
        Text* HomeText = nullptr;
        Text* NewGameText = nullptr;
        Button* HomeButton = nullptr;
        Button* NewGameButton = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // Compares the game's score with the record, shows what it won and opens the panel.
    void ShowAccountPanel(int currentScore, int diamondCount);
    void OnHomeButtonClick();
    void OnNewGameButtonClick();

    // The back key leaves for home, as the home button does.
    bool TakesBackKey() const override;
    void OnBack() override { OnHomeButtonClick(); }

    static constexpr size_t kDigits = 7;
    // What a row shows for a number longer than it.
    static constexpr int kLargestShown = 9999999;
    // The bundle's localised pictures of the panel.
    static constexpr int kNewRecordPicture = 4;
    static constexpr int kBestPicture = 5;
    static constexpr int kScorePicture = 6;

    // Writes a number with a row of digit images, from the left; the rest stay hidden.
    static void WriteNumber(const std::vector<Image*>& row, const std::vector<std::string>& digits,
                            int number);

private:
    void ShowLocalisedPicture(Image& image, int id);

    Parts m_parts;
};

} // namespace Quenbrook
