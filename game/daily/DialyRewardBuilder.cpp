#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyBuilders.h"
#include "game/daily/DialyRewardDialog.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook::DailyUi {

namespace {

constexpr Vec2 kPanel{660.0f, 1000.0f};
constexpr Vec2 kDay{140.0f, 176.0f};
constexpr Vec2 kBigDay{296.0f, 176.0f};

// One day: its number on top, its diamonds (or the avatar, or the surprise) in the middle, the
// amount below; the shade and its check mark over it once collected, the frame on today's.
DialyRewardDialog::DayItem DaySlot(Node& container, int index, Vec2 at) {
    const bool last = index == DialyRewardDialog::kDays - 1;
    const Vec2 size = last ? kBigDay : kDay;
    Image& face =
        Ui::Panel(container, "Day" + std::to_string(index + 1), size, Palette::PanelEdge(), 20.0f, at);
    face.SetRaycastTarget(false);
    Node& node = face.GetNode();
    DialyRewardDialog::DayItem day;
    day.Root = &node;
    Image& top =
        Ui::Panel(node, "Top", {size.x, 40.0f}, Palette::Secondary(), 18.0f, {0.0f, size.y * 0.5f - 20.0f});
    top.SetRaycastTarget(false);
    BoldLabel(top.GetNode(), "DayText", TextOf("day7_2") + " " + std::to_string(index + 1), 24,
              Palette::Light(), {size.x - 12.0f, 36.0f}, {});
    Node& diamonds = node.AddChild("ImgDiamond");
    if (last) {
        Ui::Picture(diamonds, "Diamond0", "Head/diamond", {56.0f, 56.0f}, {-100.0f, 4.0f});
        Ui::Picture(diamonds, "Diamond1", "Props/hint", {56.0f, 56.0f}, {-40.0f, 4.0f});
        Ui::Picture(diamonds, "Diamond2", "Props/delete", {56.0f, 56.0f}, {20.0f, 4.0f});
        day.ImgSurprise =
            &Ui::Picture(node, "ImgSurprise", "Daily/gift_big", {72.0f, 72.0f}, {96.0f, 4.0f}).GetNode();
    } else if (index == 3) {
        Ui::Picture(diamonds, "Diamond0", "Daily/gift", {72.0f, 72.0f}, {0.0f, 4.0f});
    } else {
        Ui::Picture(diamonds, "Diamond0", "Head/diamond", {64.0f, 64.0f}, {0.0f, 4.0f});
    }
    if (index == 1) {
        day.ImgHeadIcon =
            &Ui::Picture(node, "ImgHeadIcon", "Avatars/avatar2", {76.0f, 76.0f}, {0.0f, 0.0f}).GetNode();
    }
    day.ImgDiamond = &diamonds;
    day.TextDiamondCount = &BoldLabel(node, "TextDiamondCount", "", 30, Palette::Ink(),
                                      {size.x - 16.0f, 40.0f}, {0.0f, -size.y * 0.5f + 26.0f});
    Image& shade = Ui::Panel(node, "ImgShadow", size, Color::Rgb(0x0B1420, 0.55f), 20.0f);
    shade.SetRaycastTarget(false);
    day.ImgShadow = &shade.GetNode();
    Image& mark = Ui::Panel(shade.GetNode(), "ImgCheck", {84.0f, 84.0f}, Palette::Light(), 42.0f);
    mark.SetRaycastTarget(false);
    Ui::Picture(mark.GetNode(), "Check", "Rewards/check", {64.0f, 64.0f});
    day.ImgCheck = &mark.GetNode();
    // Today's frame: a gold border drawn over the slot's edges.
    Node& frame = node.AddChild("ImgKuang");
    constexpr float kEdge = 8.0f;
    const Vec2 half{size.x * 0.5f, size.y * 0.5f};
    const struct {
        Vec2 size, at;
    } edges[] = {{{size.x + kEdge, kEdge}, {0.0f, half.y}},
                 {{size.x + kEdge, kEdge}, {0.0f, -half.y}},
                 {{kEdge, size.y + kEdge}, {-half.x, 0.0f}},
                 {{kEdge, size.y + kEdge}, {half.x, 0.0f}}};
    int edgeIndex = 0;
    for (const auto& edge : edges) {
        Ui::Panel(frame, "Edge" + std::to_string(edgeIndex++), edge.size, Palette::Gold(), kEdge * 0.5f,
                  edge.at)
            .SetRaycastTarget(false);
    }
    day.ImgKuang = &frame;
    return day;
}

Button& WideButton(Node& parent, const std::string& name, const std::string& label, Color color, Vec2 at,
                   Vec2 size = {250.0f, 92.0f}) {
    Button& button = Ui::RoundButton(parent, name, label, size, color, at);
    if (Node* text = button.GetNode().Find("Text")) {
        text->SetSize({size.x - 30.0f, size.y - 16.0f});
        text->GetComponent<Text>()->SetBestFit(true);
    }
    return button;
}

} // namespace

DialyRewardDialog& BuildDialyRewardDialog(Node& layer) {
    DialyRewardDialog& dialog = Ui::Dialog<DialyRewardDialog>(layer, "DialyRewardDialog", kPanel);
    Node& back = *dialog.GetFrameParts().BackImage;
    DialyRewardDialog::Parts parts;

    parts.FlagImage =
        &Ui::Picture(back, "FlagImage", "Daily/flag", {120.0f, 140.0f}, {-250.0f, 470.0f}).GetNode();
    Image& ribbon = Ui::Picture(back, "Ribbon", "Rewards/ribbon", {460.0f, 116.0f}, {40.0f, 450.0f});
    Text& title = BoldLabel(ribbon.GetNode(), "TitleText", TextOf("day7_1"), 40, Palette::Light(),
                            {360.0f, 66.0f}, {0.0f, 6.0f});
    title.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);

    Button& close = Ui::RoundButton(back, "BtClose", "×", {84.0f, 84.0f}, Palette::Danger(),
                                    {kPanel.x * 0.5f - 42.0f, kPanel.y * 0.5f - 42.0f});
    parts.BtClose = &close;

    Image& pill =
        Ui::Panel(back, "DiamondCounter", {200.0f, 62.0f}, Palette::BackgroundDeep(), 31.0f, {0.0f, 350.0f});
    pill.SetRaycastTarget(false);
    parts.ShopDiamond =
        &Ui::Picture(pill.GetNode(), "ShopDiamond", "Head/diamond", {50.0f, 50.0f}, {-66.0f, 2.0f}).GetNode();
    parts.TextCurDiamond = &BoldLabel(pill.GetNode(), "TextCurDiamond", "0", 32, Palette::Light(),
                                      {120.0f, 54.0f}, {22.0f, 0.0f});

    Node& container = back.AddChild("DayContainer");
    container.SetLocalPosition({0.0f, 80.0f});
    parts.DayContainer = &container;
    for (int i = 0; i < DialyRewardDialog::kDays; ++i) {
        Vec2 at;
        if (i < 4) {
            at = {-234.0f + 156.0f * static_cast<float>(i), 110.0f};
        } else if (i < 6) {
            at = {-234.0f + 156.0f * static_cast<float>(i - 4), -84.0f};
        } else {
            at = {156.0f, -84.0f};
        }
        parts.DayItemArray[static_cast<size_t>(i)] = DaySlot(container, i, at);
    }

    Node& video = back.AddChild("VideoPart");
    video.SetLocalPosition({0.0f, -300.0f});
    parts.VideoPart = &video;
    Button& btVideo = WideButton(video, "BtVideo", "", Palette::Action(), {0.0f, 30.0f}, {320.0f, 100.0f});
    Node& videoLabel = *btVideo.GetNode().Find("Text");
    videoLabel.SetActive(false);
    Ui::Picture(btVideo.GetNode(), "VideoIcon", "Home/video", {56.0f, 56.0f}, {-110.0f, 0.0f});
    BoldLabel(btVideo.GetNode(), "VideoText", TextOf("day7_4"), 30, Palette::Light(), {130.0f, 60.0f},
              {-10.0f, 0.0f});
    parts.VideoDiamond =
        &Ui::Picture(btVideo.GetNode(), "VideoDiamond", "Head/diamond", {44.0f, 44.0f}, {76.0f, 0.0f})
             .GetNode();
    parts.TextVideoDiamond = &BoldLabel(btVideo.GetNode(), "TextVideoDiamond", "", 30, Palette::Light(),
                                        {70.0f, 50.0f}, {124.0f, 0.0f});
    parts.BtVideo = &btVideo;
    Button& no =
        WideButton(video, "BtNo", TextOf("day7_3"), Palette::InkSoft(), {0.0f, -92.0f}, {220.0f, 72.0f});
    parts.BtNo = &no;

    Button& collect =
        WideButton(back, "CollectGiftPart", "", Palette::Gold(), {0.0f, -270.0f}, {300.0f, 100.0f});
    Node& collectLabel = *collect.GetNode().Find("Text");
    collectLabel.SetName("CollectText");
    parts.CollectGiftPart = &collect;
    parts.CollectText = collectLabel.GetComponent<Text>();

    // The gift covers the calendar once opened.
    Image& gift = Ui::Panel(back, "GiftPanel", kPanel, Palette::BackgroundDeep(), 32.0f);
    Node& giftNode = gift.GetNode();
    parts.GiftPanel = &giftNode;
    BoldLabel(giftNode, "GiftTitle", TextOf("day7_1"), 40, Palette::Gold(), {460.0f, 64.0f}, {0.0f, 400.0f});
    parts.Day4Effect =
        &Ui::Picture(giftNode, "Day4Effect", "Home/sparkle", {360.0f, 360.0f}, {0.0f, 150.0f}).GetNode();
    parts.Day7Effect =
        &Ui::Picture(giftNode, "Day7Effect", "Home/sparkle", {420.0f, 420.0f}, {0.0f, 150.0f}).GetNode();
    parts.Day4GiftObject =
        &Ui::Picture(giftNode, "Day4GiftObject", "Daily/gift", {220.0f, 220.0f}, {0.0f, 150.0f}).GetNode();
    parts.Day7GiftObject =
        &Ui::Picture(giftNode, "Day7GiftObject", "Daily/gift_big", {250.0f, 250.0f}, {0.0f, 150.0f})
             .GetNode();
    Node& drop = giftNode.AddChild("DropPart");
    drop.SetLocalPosition({0.0f, -70.0f});
    parts.DropPart = &drop;
    auto goods = [&drop](const std::string& name, const std::string& picture, Text*& count) -> Node& {
        Image& face = Ui::Panel(drop, name, {130.0f, 130.0f}, Palette::Panel(), 24.0f);
        face.SetRaycastTarget(false);
        Ui::Picture(face.GetNode(), "Picture", picture, {80.0f, 80.0f}, {0.0f, 14.0f});
        count = &BoldLabel(face.GetNode(), "Count", "", 28, Palette::Ink(), {120.0f, 36.0f}, {0.0f, -44.0f});
        return face.GetNode();
    };
    parts.DiamondObject = &goods("DiamondObject", "Head/diamond", parts.DiamondCount);
    parts.DiamondCount->GetNode().SetName("DiamondCount");
    parts.HintObject = &goods("HintObject", "Props/hint", parts.HintCount);
    parts.HintCount->GetNode().SetName("HintCount");
    parts.DeleteObject = &goods("DeleteObject", "Props/delete", parts.DeleteCount);
    parts.DeleteCount->GetNode().SetName("DeleteCount");
    Image& head = Ui::Picture(giftNode, "HeadImage", "", {180.0f, 180.0f}, {0.0f, -40.0f});
    parts.HeadImage = &head;

    Button& giftVideo =
        WideButton(giftNode, "BtGiftVideo", "", Palette::Action(), {0.0f, -280.0f}, {320.0f, 100.0f});
    giftVideo.GetNode().Find("Text")->SetActive(false);
    Ui::Picture(giftVideo.GetNode(), "VideoIcon", "Home/video", {56.0f, 56.0f}, {-96.0f, 0.0f});
    BoldLabel(giftVideo.GetNode(), "VideoText", TextOf("day7_4"), 32, Palette::Light(), {180.0f, 60.0f},
              {30.0f, 0.0f});
    parts.BtGiftVideo = &giftVideo;
    parts.BtGiftNo = &WideButton(giftNode, "BtGiftNo", TextOf("day7_3"), Palette::InkSoft(), {0.0f, -396.0f},
                                 {220.0f, 72.0f});
    Button& giftCollect =
        WideButton(giftNode, "BtGiftCollect", "", Palette::Gold(), {0.0f, -300.0f}, {300.0f, 100.0f});
    Node& giftCollectLabel = *giftCollect.GetNode().Find("Text");
    giftCollectLabel.SetName("GiftCollectText");
    parts.BtGiftCollect = &giftCollect;
    parts.GiftCollectText = giftCollectLabel.GetComponent<Text>();
    giftNode.SetActive(false);

    GoldFly& fly = HeadUi::BuildGoldFly(dialog.GetNode(), "GoldFly");
    fly.GetNode().SetActive(false);
    parts.GoldFlyer = &fly;
    dialog.SetParts(parts);

    close.AddListener([&dialog] { dialog.OnClickBtClose(); });
    btVideo.AddListener([&dialog] { dialog.OnClickBtVideo(); });
    no.AddListener([&dialog] { dialog.OnClickBtNoThanks(); });
    collect.AddListener([&dialog] { dialog.OnClickBtCollect(); });
    giftVideo.AddListener([&dialog] { dialog.OnClickBtGiftVideo(); });
    parts.BtGiftNo->AddListener([&dialog] { dialog.OnClickBtGiftNoThanks(); });
    giftCollect.AddListener([&dialog] { dialog.OnClickBtGiftCollect(); });
    return dialog;
}

} // namespace Quenbrook::DailyUi
