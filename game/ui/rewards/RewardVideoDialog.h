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
    Text* TextCurDiamond = nullptr;
    Text* TextExplain = nullptr;
    Node* ImgDiamond = nullptr;
    Node* TargetDiamond = nullptr;
    void SetGoldFly(GoldFly& fly) { m_goldFly = &fly; }
    GoldFly* GetGoldFly() const { return m_goldFly; }
    Button* BtWatch = nullptr;
    Text* BtWatchText = nullptr;

    // nCount diamonds for a video of the given placement; bDouble offers and pays twice as many.
    // closeEvent, if any, runs once the dialog has closed, whether paid or not.
    void Show(VideoType type, int nCount, bool bDouble, std::function<void()> closeEvent);
    void OnClickBtWatch();
    void OnClickBtClose();

    // What the offer pays.
    int OfferedDiamonds() const { return m_bDouble ? 2 * m_nCount : m_nCount; }
    // "rewardvideo_3" names its amount as "25"; every occurrence becomes the offered amount.
    static std::string ExplainText(const std::string& pattern, int amount);

private:
    GoldFly* m_goldFly = nullptr;
    void Granted();
    void Finish();

    int m_nCount = 0;
    bool m_bDouble = false;
    VideoType m_typeVideo = VideoType::Shop;
    std::function<void()> m_actionClose;
};

} // namespace Quenbrook
