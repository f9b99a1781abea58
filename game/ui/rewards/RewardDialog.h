#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/goods/GoodsInfo.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Node;
class Text;

// The received-goods dialog of the home and level scenes: pays a list of goods as it opens, shows
// them, and on OK flies the diamonds among them to the dialog's own counter before it closes.
class RewardDialog : public DialogBase {
public:
    // The scene objects the builder hands over; every one is required.
    struct Parts {
        Text* TextCurDiamond = nullptr;
        Node* AddTimeObject = nullptr;
        Text* AddTimeText = nullptr;
        Node* HintObject = nullptr;
        Text* HintText = nullptr;
        Node* DeleteObject = nullptr;
        Text* DeleteText = nullptr;
        Node* DiamondObject = nullptr;
        Text* TextDiamondCount = nullptr;
        Button* BtOK = nullptr;
        GoldFly* CoinFly = nullptr;
        // Where the diamonds land: the icon of the dialog's own counter.
        Node* FlyEnd = nullptr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // sPlace names where the goods come from ("facebook"; may be empty). bAdded: the caller has
    // already paid the diamonds of the list. closeAction, if any, runs once the dialog has closed.
    void Show(const std::string& sPlace, const std::vector<GoodsInfo>& goodsList, bool bAdded,
              std::function<void()> closeAction);
    void OnClickBtOK();
    // The back key does what OK, the only way out, does, once OK takes taps again.
    void OnBack() override;

    static constexpr float kItemSpacing = 150.0f;

    const std::string& Place() const { return m_sPlace; }
    bool CoinAdded() const { return m_bCoinAdd; }

private:
    // The four goods items in their row order.
    std::array<Node*, 4> Items() const;
    void LayoutItems();
    void Finish(bool closeDialog, const std::function<void()>& action);

    Parts m_parts;
    std::string m_sPlace;
    bool m_bCoinAdd = false;
    int m_nOpening = 0;
    std::function<void()> m_actionClose;
};

} // namespace Quenbrook
