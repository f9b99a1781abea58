#include "game/ui/rewards/RewardDialog.h"

#include <array>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FlightParts.h"

namespace Quenbrook {

namespace {

void ShowItem(Node& item, Text& count, int amount) {
    item.SetActive(true);
    count.SetText("x" + std::to_string(amount));
}

} // namespace

void RewardDialog::SetParts(const Parts& parts) {
    RequireParts("RewardDialog", {{"TextCurDiamond", parts.TextCurDiamond},
                                  {"AddTimeObject", parts.AddTimeObject},
                                  {"AddTimeText", parts.AddTimeText},
                                  {"HintObject", parts.HintObject},
                                  {"HintText", parts.HintText},
                                  {"DeleteObject", parts.DeleteObject},
                                  {"DeleteText", parts.DeleteText},
                                  {"DiamondObject", parts.DiamondObject},
                                  {"TextDiamondCount", parts.TextDiamondCount},
                                  {"BtOK", parts.BtOK},
                                  {"CoinFly", parts.CoinFly},
                                  {"FlyEnd", parts.FlyEnd}});
    m_parts = parts;
}

void RewardDialog::Show(const std::string& sPlace, const std::vector<GoodsInfo>& goodsList, bool bAdded,
                        std::function<void()> closeAction) {
    m_parts.BtOK->SetInteractable(true);
    for (Node* item : Items()) {
        item->SetActive(false);
    }
    Flight::Hide(*m_parts.CoinFly);
    ++m_nOpening;
    ShowPanelEvent();
    m_sPlace = sPlace;
    m_actionClose = std::move(closeAction);
    m_bCoinAdd = false;

    DataManager& data = *DataManager::instance;
    // The counter shows what the player had; the flight on OK brings it up to date.
    m_parts.TextCurDiamond->SetText(std::to_string(data.Diamond()));
    const bool infinite = GoodsCredit::ActiveInfiniteEnabled();
    // Paid as the dialog opens: a player who leaves the scene without tapping OK keeps them.
    for (const GoodsInfo& goods : goodsList) {
        switch (goods.GoodsId) {
        case static_cast<int>(PropType::Time):
            ShowItem(*m_parts.AddTimeObject, *m_parts.AddTimeText, goods.GoodsNum);
            break;
        case static_cast<int>(PropType::Hint):
            ShowItem(*m_parts.HintObject, *m_parts.HintText, goods.GoodsNum);
            break;
        case static_cast<int>(PropType::Delete):
            ShowItem(*m_parts.DeleteObject, *m_parts.DeleteText, goods.GoodsNum);
            break;
        case static_cast<int>(PropType::Diamond):
            m_bCoinAdd = true;
            ShowItem(*m_parts.DiamondObject, *m_parts.TextDiamondCount, goods.GoodsNum);
            break;
        default:
            break;
        }
        GoodsCredit::Credit(data, goods, infinite, bAdded);
    }
    LayoutItems();
}

std::array<Node*, 4> RewardDialog::Items() const {
    return {m_parts.AddTimeObject, m_parts.HintObject, m_parts.DeleteObject, m_parts.DiamondObject};
}

void RewardDialog::LayoutItems() {
    // The shown items stand in one centred row, so hidden ones leave no gap.
    std::vector<Node*> shown;
    for (Node* item : Items()) {
        if (item->ActiveSelf()) {
            shown.push_back(item);
        }
    }
    const float first = -0.5f * kItemSpacing * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1));
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->SetLocalPosition({first + kItemSpacing * static_cast<float>(i), 0.0f});
    }
}

void RewardDialog::OnClickBtOK() {
    AudioManager::PlayClick();
    m_parts.BtOK->SetInteractable(false);
    // Play resumes at once where a level is running; the flight only decorates the close.
    ResumePlay();
    // The close action goes with this opening: a reward shown again during the flight brings its
    // own, and the flight of the first must not close the second.
    std::function<void()> action = std::exchange(m_actionClose, {});
    if (m_bCoinAdd) {
        m_parts.CoinFly->GetNode().SetActive(true);
        m_parts.CoinFly->InitFlyGoldShow(m_parts.DiamondObject->WorldPosition(),
                                         m_parts.FlyEnd->WorldPosition(),
                                         [this, opening = m_nOpening, action = std::move(action)] {
                                             Finish(opening == m_nOpening, action);
                                         });
        return;
    }
    Finish(true, action);
}

void RewardDialog::OnBack() {
    // During the diamonds' flight OK is switched off: the reward must not be finished twice.
    PressAsTap(m_parts.BtOK);
}

void RewardDialog::Finish(bool closeDialog, const std::function<void()>& action) {
    Flight::RefreshCounters(m_parts.TextCurDiamond);
    if (closeDialog) {
        Close();
    }
    if (action) {
        action();
    }
}

} // namespace Quenbrook
