#include "game/online/OnlineRewardsBuilder.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineRewardCtrl.h"
#include "game/online/OnlineRewardsDialog.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook::OnlineUi {

namespace {

constexpr Vec2 kPanel{640.0f, 990.0f};
constexpr Vec2 kView{588.0f, 640.0f};
constexpr Vec2 kRow{560.0f, 140.0f};
constexpr float kRowPitch = 152.0f;
constexpr int kGoodsSlots = 3;
constexpr float kSlotPitch = 112.0f;

// One tier's row: its minutes on top, up to three goods below, the collect button or the mark on
// the right.
OnlineRewardCtrl& TierRow(Node& content, OnlineRewardsDialog& dialog, int index, float y) {
    Image& row = Ui::Panel(content, "OnlineReward" + std::to_string(index), kRow, Palette::PanelEdge(), 22.0f,
                           {0.0f, y});
    row.SetRaycastTarget(false);
    Node& node = row.GetNode();
    OnlineRewardCtrl::Parts parts;
    parts.OnlineRewardIndex = index;
    parts.Dialog = &dialog;

    Ui::Picture(node, "Clock", "Props/time", {40.0f, 40.0f}, {-246.0f, 38.0f});
    Text& tips = Ui::Label(node, "TimeTipsText", "", 30, Palette::Ink(), {300.0f, 44.0f}, {-70.0f, 38.0f});
    tips.SetBold(true);
    tips.SetAlign(TextAlign::Left);
    tips.SetBestFit(true);
    parts.TimeTipsText = &tips;

    for (int j = 0; j < kGoodsSlots; ++j) {
        const float x = -218.0f + kSlotPitch * static_cast<float>(j);
        Image& slot = Ui::Picture(node, "Goods" + std::to_string(j), "", {52.0f, 52.0f}, {x, -26.0f});
        Text& count =
            Ui::Label(slot.GetNode(), "GoodsCount", "", 28, Palette::Ink(), {64.0f, 40.0f}, {54.0f, -4.0f});
        count.SetBold(true);
        count.SetAlign(TextAlign::Left);
        count.SetBestFit(true);
        parts.AllGoodsImages.push_back(&slot);
        parts.AllGoodsCounts.push_back(&count);
    }
    parts.GoodsSprites = {"Head/diamond", "Props/time", "Props/hint", "Props/delete"};

    Button& collect =
        Ui::RoundButton(node, "CollectButton", "", {170.0f, 76.0f}, Palette::Action(), {180.0f, 0.0f});
    Node& label = *collect.GetNode().Find("Text");
    label.SetName("CollectText");
    label.SetSize({140.0f, 70.0f});
    label.GetComponent<Text>()->SetBestFit(true);
    parts.CollectButton = &collect;
    parts.CollectText = label.GetComponent<Text>();
    parts.ButtonSprites = {Palette::Action(), Palette::InkSoft()};

    Image& over = Ui::Panel(node, "OverObject", {84.0f, 84.0f}, Palette::Action(), 42.0f, {180.0f, 0.0f});
    over.SetRaycastTarget(false);
    Ui::Panel(over.GetNode(), "Face", {72.0f, 72.0f}, Palette::Light(), 36.0f).SetRaycastTarget(false);
    Ui::Picture(over.GetNode(), "Check", "Rewards/check", {56.0f, 56.0f});
    parts.OverObject = &over.GetNode();

    OnlineRewardCtrl& ctrl = node.AddComponent<OnlineRewardCtrl>();
    ctrl.SetParts(parts);
    collect.AddListener([&ctrl] { ctrl.OnCollectButtonClick(); });
    return ctrl;
}

} // namespace

OnlineRewardsDialog& BuildOnlineRewardsDialog(Node& layer, int tiers) {
    OnlineRewardsDialog& dialog = Ui::Dialog<OnlineRewardsDialog>(layer, "OnlineRewardsDialog", kPanel);
    Node& back = *dialog.GetFrameParts().BackImage;
    OnlineRewardsDialog::Parts parts;

    Image& ribbon = Ui::Picture(back, "Ribbon", "Rewards/ribbon", {500.0f, 124.0f}, {0.0f, 435.0f});
    Text& title =
        Ui::Label(ribbon.GetNode(), "TitleText", "", 40, Palette::Light(), {390.0f, 70.0f}, {0.0f, 6.0f});
    title.SetBold(true);
    title.SetBestFit(true);
    title.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);
    parts.TitleText = &title;

    Ui::RoundButton(back, "CloseButton", "×", {88.0f, 88.0f}, Palette::Danger(),
                    {kPanel.x * 0.5f - 44.0f, kPanel.y * 0.5f - 44.0f})
        .AddListener([&dialog] { dialog.OnCloseButtonClick(); });

    Image& pill =
        Ui::Panel(back, "DiamondCounter", {200.0f, 64.0f}, Palette::BackgroundDeep(), 32.0f, {0.0f, 337.0f});
    pill.SetRaycastTarget(false);
    parts.DiamondImage =
        &Ui::Picture(pill.GetNode(), "DiamondImage", "Head/diamond", {52.0f, 52.0f}, {-68.0f, 2.0f})
             .GetNode();
    Text& diamonds = Ui::Label(pill.GetNode(), "TextCurDiamond", "0", 34, Palette::Light(), {120.0f, 56.0f},
                               {22.0f, 0.0f});
    diamonds.SetBold(true);
    parts.TextCurDiamond = &diamonds;

    Text& played =
        Ui::Label(back, "CurrentTimeTipsText", "", 32, Palette::InkSoft(), {560.0f, 50.0f}, {0.0f, 268.0f});
    played.SetBestFit(true);
    parts.CurrentTimeTipsText = &played;

    Image& frame =
        Ui::Panel(back, "OnlineRewardsView", kView, Color::Rgb(0x000000, 0.06f), 20.0f, {0.0f, -120.0f});
    ScrollView& view = frame.GetNode().AddComponent<ScrollView>();
    Node& content = frame.GetNode().AddChild("Content");
    const float height = std::max(kView.y, kRowPitch * static_cast<float>(tiers) + 12.0f);
    content.SetSize({kView.x, height});
    view.SetContent(&content);
    parts.OnlineRewardsView = &view;
    for (int i = 0; i < tiers; ++i) {
        const float y = height * 0.5f - 6.0f - kRowPitch * (static_cast<float>(i) + 0.5f);
        parts.AllOnlineRewards.push_back(&TierRow(content, dialog, i, y));
    }

    GoldFly& fly = HeadUi::BuildGoldFly(dialog.GetNode(), "DiamondFly");
    fly.GetNode().SetActive(false);
    parts.DiamondFly = &fly;
    dialog.SetParts(parts);
    return dialog;
}

} // namespace Quenbrook::OnlineUi
