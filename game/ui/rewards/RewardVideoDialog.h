#pragma once

#include <functional>

#include "game/foundation/ads/VideoType.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Node;
class Text;

// Offers a fixed number of diamonds for a rewarded video, for any caller that has such an offer
// (a shop placement, say). The question's timer stands still while it is open.
class RewardVideoDialog : public DialogBase {
public:
    // The scene objects the builder hands over; every one is required.
    struct Parts {
        Text* TextCurDiamond = nullptr;
        Text* TextExplain = nullptr;
        Node* ImgDiamond = nullptr;
        // Where the diamonds land: the icon of the dialog's own counter.
        Node* TargetDiamond = nullptr;
        // The flight "GoldFly" from ImgDiamond to TargetDiamond.
        GoldFly* Fly = nullptr;
        Button* BtWatch = nullptr;
        Text* BtWatchText = nullptr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // nCount diamonds for a video of the given placement; bDouble offers and pays twice as many.
    // closeEvent, if any, runs once the dialog has closed, whether paid or not.
    void Show(VideoType type, int nCount, bool bDouble, std::function<void()> closeEvent);
    void OnClickBtWatch();
    void OnClickBtClose();
    // The back key does what the close button does.
    void OnBack() override;

    // What the offer pays.
    int OfferedDiamonds() const { return m_bDouble ? 2 * m_nCount : m_nCount; }
    // "rewardvideo_3" names its amount as "25"; every occurrence becomes the offered amount.
    static std::string ExplainText(const std::string& pattern, int amount);

private:
    void Granted();
    void Finish();

    Parts m_parts;
    int m_nCount = 0;
    bool m_bDouble = false;
    VideoType m_typeVideo = VideoType::Shop;
    std::function<void()> m_actionClose;
};

} // namespace Quenbrook
