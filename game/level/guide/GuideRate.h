#pragma once

#include <string>
#include <vector>

#include "game/ui/base/DialogBase.h"
#include "game/ui/settings/RateLinks.h"

namespace Quenbrook {

class Image;

// The rating prompt of the level scene: five stars, a rate button and a close button. Four or
// five stars lead to the store page and end the prompt for good; fewer open a feedback mail and
// leave the prompt to come back at the next tenth level. While it is open the level timer holds.
class GuideRate : public DialogBase {
public:
    static GuideRate* instance;

    GuideRate();
    ~GuideRate() override;

    // --- scene references: the scene builder hands them over once
    struct Parts {
        // The pictures of an unlit and a lit star.
        std::string StarDark;
        std::string StarLight;
        std::vector<Image*> StarImages;
        RateLinks Links;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    // The addresses the prompt opens (the shipped rate links, or another set).
    void SetLinks(RateLinks links) { m_parts.Links = std::move(links); }

    int StarCount() const { return m_starCount; }

    void Show();
    void OnStarButtonClick(int count);
    void OnRateButtonClick();
    void OnCloseButtonClick();
    // The back key does what the close button does.
    void OnBack() override;

    static constexpr int kStars = 5;
    static constexpr int kStoreStars = 4;

    // Five stars lit, as the prompt shows when its scene starts and after a close.
    void ResetStars();

private:
    Parts m_parts;
    // --- state
    int m_starCount = kStars;
    void LightStars();
    // Hands an address to the system unless it is empty or of a kind the prompt never opens.
    static void Open(const std::string& url);
};

} // namespace Quenbrook
