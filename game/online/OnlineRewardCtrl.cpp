#include "game/online/OnlineRewardCtrl.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/foundation/text/TextOf.h"
#include "game/online/OnlineManager.h"
#include "game/online/OnlineRewardsDialog.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr const char* kMinutesMark = " X ";
} // namespace

void OnlineRewardCtrl::SetParts(const Parts& parts) {
    RequireParts("OnlineRewardCtrl", {{"TimeTipsText", parts.TimeTipsText},
                                      {"CollectButton", parts.CollectButton},
                                      {"CollectText", parts.CollectText},
                                      {"OverObject", parts.OverObject},
                                      {"Dialog", parts.Dialog}});
    m_parts = parts;
}

std::string OnlineRewardCtrl::TimeTips(const std::string& text, int thresholdSeconds) {
    std::string tips = text;
    if (size_t at = tips.find(kMinutesMark); at != std::string::npos) {
        tips.replace(at, std::char_traits<char>::length(kMinutesMark),
                     " " + std::to_string(thresholdSeconds / 60) + " ");
    }
    return tips;
}

OnlineRewardCtrl::GoodsSprite OnlineRewardCtrl::SpriteOf(int goodsId, bool infiniteEnabled) {
    if (goodsId == static_cast<int>(PropType::Diamond)) {
        return kDiamondSprite;
    }
    // The row shows what lands in the player's bag: extra time is paid as delete props where
    // the language has no infinite mode.
    switch (GoodsCredit::CreditedProp(goodsId, infiniteEnabled).value_or(PropType::Diamond)) {
    case PropType::Time:
        return kTimeSprite;
    case PropType::Hint:
        return kHintSprite;
    case PropType::Delete:
        return kDeleteSprite;
    default:
        return kDiamondSprite;
    }
}

void OnlineRewardCtrl::Init() {
    m_currentOnlineInfo = OnlineManager::instance->GetOnlineRewardInfo(m_parts.OnlineRewardIndex);
    GetNode().SetActive(m_currentOnlineInfo != nullptr);
    if (!m_currentOnlineInfo) {
        return;
    }
    m_parts.TimeTipsText->SetText(TimeTips(TextOf("online_3"), m_currentOnlineInfo->OnlineTime));
    m_parts.CollectText->SetText(TextOf("online_4"));
    for (Image* slot : m_parts.AllGoodsImages) {
        slot->GetNode().SetActive(false);
    }
    const bool infinite = GoodsCredit::ActiveInfiniteEnabled();
    m_isHaveDiamond = false;
    const auto& goods = m_currentOnlineInfo->RewardGoods;
    for (size_t j = 0; j < goods.size() && j < m_parts.AllGoodsImages.size(); ++j) {
        Image& slot = *m_parts.AllGoodsImages[j];
        slot.GetNode().SetActive(true);
        slot.SetPicture(m_parts.GoodsSprites[SpriteOf(goods[j].GoodsId, infinite)]);
        m_parts.AllGoodsCounts[j]->SetText("x" + std::to_string(goods[j].GoodsNum));
        m_isHaveDiamond = m_isHaveDiamond || goods[j].GoodsId == static_cast<int>(PropType::Diamond);
    }
    RefreshButton();
}

void OnlineRewardCtrl::RefreshButton() {
    if (!m_currentOnlineInfo) {
        return;
    }
    Node& button = m_parts.CollectButton->GetNode();
    if (OnlineManager::instance->GetOnlineRewardCollectState(m_parts.OnlineRewardIndex)) {
        m_isClick = false;
        m_parts.OverObject->SetActive(true);
        button.SetActive(false);
        return;
    }
    m_parts.OverObject->SetActive(false);
    m_isClick = OnlineManager::instance->OnlineTime() >= m_currentOnlineInfo->OnlineTime;
    if (Image* face = button.GetComponent<Image>()) {
        face->SetColor(m_parts.ButtonSprites[m_isClick ? 0 : 1]);
    }
    button.SetActive(true);
}

void OnlineRewardCtrl::OnCollectButtonClick() {
    if (!m_isClick) {
        return;
    }
    AudioManager::PlayClick();
    const std::vector<GoodsInfo> paid =
        OnlineManager::instance->SetOnlineRewardCollected(m_parts.OnlineRewardIndex);
    if (paid.empty()) {
        RefreshButton(); // nothing was ready after all
        return;
    }
    m_isClick = false;
    m_parts.OverObject->SetActive(true);
    m_parts.CollectButton->GetNode().SetActive(false);
    bool diamonds = false;
    for (const GoodsInfo& goods : paid) {
        diamonds = diamonds || goods.GoodsId == static_cast<int>(PropType::Diamond);
    }
    Node* from = m_parts.AllGoodsImages.empty() ? nullptr : &m_parts.AllGoodsImages[0]->GetNode();
    m_parts.Dialog->OnTierCollected(diamonds && from ? from : nullptr);
}

} // namespace Quenbrook
