#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyBuilders.h"
#include "game/daily/LuckyWheelDialog.h"
#include "game/daily/LuckyWheelRules.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook::DailyUi {

namespace {

constexpr Vec2 kPanel{660.0f, 1000.0f};
constexpr float kWheelSize = 540.0f;
constexpr float kSlotRadius = 178.0f;

} // namespace

LuckyWheelDialog& BuildLuckyWheelDialog(Node& layer) {
    LuckyWheelDialog& dialog = Ui::Dialog<LuckyWheelDialog>(layer, "LuckyWheelDialog", kPanel);
    Node& back = *dialog.GetFrameParts().BackImage;
    LuckyWheelDialog::Parts parts;

    Image& ribbon = Ui::Picture(back, "Ribbon", "Rewards/ribbon", {500.0f, 124.0f}, {0.0f, 440.0f});
    Text& title =
        BoldLabel(ribbon.GetNode(), "TitleText", "", 40, Palette::Light(), {390.0f, 70.0f}, {0.0f, 6.0f});
    title.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);
    parts.TitleText = &title;

    Image& pill =
        Ui::Panel(back, "HeadDiamond", {200.0f, 62.0f}, Palette::BackgroundDeep(), 31.0f, {0.0f, 345.0f});
    pill.SetRaycastTarget(false);
    parts.HeadDiamond = &pill.GetNode();
    parts.DiamondImage =
        &Ui::Picture(pill.GetNode(), "DiamondImage", "Head/diamond", {50.0f, 50.0f}, {-66.0f, 2.0f})
             .GetNode();
    parts.DiamondText =
        &BoldLabel(pill.GetNode(), "DiamondText", "0", 32, Palette::Light(), {120.0f, 54.0f}, {22.0f, 0.0f});

    const Vec2 centre{0.0f, 40.0f};
    parts.LightImage =
        &Ui::Picture(back, "LightImage", "Daily/lights", {kWheelSize + 56.0f, kWheelSize + 56.0f}, centre);
    parts.LightSprite = "Daily/lights";
    parts.AllLightSprite = "Daily/lights_all";
    Image& wheel = Ui::Picture(back, "WheeelPart", "Daily/wheel", {kWheelSize, kWheelSize}, centre);
    Node& wheelNode = wheel.GetNode();
    parts.WheeelPart = &wheelNode;
    // Slot i sits where turning the wheel to 30 + 60 i degrees brings it up under the pointer.
    for (int i = 0; i < LuckyWheelDialog::kSlots; ++i) {
        const float angle =
            -(LuckyWheelRules::kStartAngle + LuckyWheelRules::kSlotAngle * static_cast<float>(i));
        const Vec2 at = Affine::Make({}, angle, {1.0f, 1.0f}).Apply({0.0f, kSlotRadius});
        Node& slot = wheelNode.AddChild("Slot" + std::to_string(i));
        slot.SetLocalPosition(at);
        slot.SetLocalRotation(angle);
        Image& picture =
            Ui::Picture(slot, "GoodsImage" + std::to_string(i), "", {88.0f, 88.0f}, {0.0f, 16.0f});
        picture.SetPreserveAspect(true);
        parts.GoodsImages[static_cast<size_t>(i)] = &picture;
        Text& count = BoldLabel(slot, "CountText" + std::to_string(i), "", 30, Palette::Ink(),
                                {110.0f, 40.0f}, {0.0f, -50.0f});
        parts.CountTexts[static_cast<size_t>(i)] = &count;
    }
    parts.GoodsSprites = {"Head/diamond", "Props/time", "Props/hint"};
    Ui::Picture(back, "Hub", "Daily/hub", {110.0f, 110.0f}, centre);
    Ui::Picture(back, "Pointer", "Daily/pointer", {66.0f, 88.0f},
                {centre.x, centre.y + kWheelSize * 0.5f + 6.0f});
    Image& light = Ui::Panel(back, "GoodsLightObject", {150.0f, 170.0f}, Color::Rgb(0xFFF6E3, 0.45f), 30.0f,
                             {centre.x, centre.y + kSlotRadius});
    light.SetRaycastTarget(false);
    parts.GoodsLightObject = &light.GetNode();

    // The prize over the wheel once it has stopped.
    Image& prize = Ui::Panel(back, "WheelGiftPart", {360.0f, 300.0f}, Palette::Panel(), 32.0f, centre);
    prize.SetRaycastTarget(false);
    Image& prizePicture =
        Ui::Picture(prize.GetNode(), "WheelGoodsImage", "", {140.0f, 140.0f}, {0.0f, 30.0f});
    prizePicture.SetPreserveAspect(true);
    parts.WheelGiftPart = &prize.GetNode();
    parts.WheelGoodsImage = &prizePicture;
    parts.WheelCountText = &BoldLabel(prize.GetNode(), "WheelCountText", "", 44, Palette::Ink(),
                                      {300.0f, 60.0f}, {0.0f, -84.0f});

    Button& collect =
        Ui::RoundButton(back, "CollectButton", "", {300.0f, 100.0f}, Palette::Action(), {0.0f, -380.0f});
    Node& collectLabel = *collect.GetNode().Find("Text");
    collectLabel.SetName("CollectText");
    collectLabel.SetSize({260.0f, 80.0f});
    collectLabel.GetComponent<Text>()->SetBestFit(true);
    parts.CollectButton = &collect;
    parts.CollectText = collectLabel.GetComponent<Text>();
    Button& close = Ui::RoundButton(back, "CloseButton", "×", {84.0f, 84.0f}, Palette::Danger(),
                                    {kPanel.x * 0.5f - 42.0f, kPanel.y * 0.5f - 42.0f});
    parts.CloseButton = &close;

    GoldFly& fly = HeadUi::BuildGoldFly(dialog.GetNode(), "DiamondFly");
    fly.GetNode().SetActive(false);
    parts.DiamondFly = &fly;
    dialog.SetParts(parts);
    collect.AddListener([&dialog] { dialog.OnClickCollectButton(); });
    close.AddListener([&dialog] { dialog.OnClickCloseButton(); });
    return dialog;
}

} // namespace Quenbrook::DailyUi
