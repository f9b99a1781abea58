#include "game/ui/head/GameHeadBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/head/RightDiamond.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook::HeadUi {

namespace {

constexpr float kCanvasTop = 640.0f;
constexpr float kStripHeight = 120.0f;
constexpr const char* kDiamondPicture = "Head/diamond";
// The flights and the reward draw above the head and the boards; dialogs go higher still.
constexpr int kRewardSortOrder = 10;
constexpr float kCounterFirstX = -265.0f;
constexpr float kCounterWidth = 150.0f;

} // namespace

GameHead& BuildGameHead(Node& canvas) {
    Node& root = canvas.AddChild("GameHead");
    root.SetStretch(true);

    Image& strip = Ui::Panel(root, "Container", {720.0f, kStripHeight}, Color::Rgb(0x142842, 0.85f), 0,
                             {0.0f, kCanvasTop - kStripHeight * 0.5f});
    Node& container = strip.GetNode();

    Node& btDiamond =
        Ui::Panel(container, "BtDiamond", {230.0f, 88.0f}, Palette::Background(), 44.0f, {-225.0f, 0.0f})
            .GetNode();
    Node& particle =
        Ui::Picture(btDiamond, "Particle", "Head/glow", {140.0f, 140.0f}, {-70.0f, 0.0f}).GetNode();
    particle.SetActive(false);
    Image& diamond = Ui::Picture(btDiamond, "Diamond", kDiamondPicture, {72.0f, 72.0f}, {-70.0f, 0.0f});
    Text& textDiamond =
        Ui::Label(btDiamond, "TextDiamond", "0", 40, Palette::Light(), {140.0f, 80.0f}, {38.0f, 0.0f});
    textDiamond.SetBold(true);
    textDiamond.SetBestFit(true);

    Text& textLevel =
        Ui::Label(container, "TextLevel", "", 40, Palette::Light(), {240.0f, 80.0f}, {10.0f, 0.0f});
    textLevel.SetBold(true);
    textLevel.SetBestFit(true);
    textLevel.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);

    Image& settingFace =
        Ui::Panel(container, "BtSetting", {96.0f, 96.0f}, Palette::Secondary(), 48.0f, {300.0f, 0.0f});
    Ui::Picture(settingFace.GetNode(), "Icon", "Head/setting", {60.0f, 60.0f});
    Button& btSetting = settingFace.GetNode().AddComponent<Button>();

    GameHead& head = root.AddComponent<GameHead>();
    head.SetParts({.DiamondImage = &diamond,
                   .TextDiamond = &textDiamond,
                   .TextLevel = &textLevel,
                   .Container = &container,
                   .BtSetting = &btSetting,
                   .Particle = &particle});
    btSetting.AddListener([&head] { head.OnClickBtSetting(); });

    // Other features' counters hang in a row of pills below the strip, from the left.
    if (Features::instance) {
        float x = kCounterFirstX;
        for (const auto& counter : Features::instance->HeadCounters()) {
            Image& pill = Ui::Panel(container, counter->Name(), {kCounterWidth, 64.0f},
                                    Color::Rgb(0x142842, 0.85f), 32.0f, {x, -kStripHeight * 0.5f - 40.0f});
            pill.SetRaycastTarget(false);
            Ui::Picture(pill.GetNode(), "Icon", counter->Picture(), {48.0f, 48.0f}, {-44.0f, 0.0f});
            Text& value = Ui::Label(pill.GetNode(), "TextValue", "0", 32, Palette::Light(), {90.0f, 56.0f},
                                    {22.0f, 0.0f});
            value.SetBold(true);
            value.SetBestFit(true);
            head.AddCounter(*counter, value);
            x += kCounterWidth + 16.0f;
        }
    }
    return head;
}

GoldFly& BuildGoldFly(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    GoldFly& fly = node.AddComponent<GoldFly>();
    GoldFly::Parts parts;
    for (int k = 0; k < GoldFly::kGoldCount; ++k) {
        Node& gold = Ui::Picture(node, "Gold" + std::to_string(k), kDiamondPicture, {64.0f, 64.0f}).GetNode();
        gold.SetLocalScale(GoldFly::kStartScale);
        gold.SetActive(false);
        parts.Golds[static_cast<size_t>(k)] = &gold;
    }
    fly.SetParts(parts);
    return fly;
}

RightDiamond& BuildRightDiamond(Node& canvas) {
    Node& root = canvas.AddChild("RightDiamond");
    root.SetSortOrder(kRewardSortOrder);
    root.SetSize({200.0f, 80.0f});

    Node& container = root.AddChild("Container");
    container.SetSize({200.0f, 80.0f});
    container.SetLocalPosition({0.0f, RightDiamond::kLabelFromY});
    container.SetAlpha(0.0f);
    Ui::Picture(container, "Diamond", kDiamondPicture, {60.0f, 60.0f}, {-40.0f, 0.0f});
    Text& label = Ui::Label(container, "Text", "+" + std::to_string(RightDiamond::kDiamondReward), 48,
                            Palette::Gold(), {100.0f, 70.0f}, {35.0f, 0.0f});
    label.SetBold(true);
    label.SetOutline(Palette::Ink(), 3.0f);

    GoldFly& fly = BuildGoldFly(root);
    fly.GetNode().SetActive(false);

    Node& token = root.AddChild("FaithObject");
    token.SetSize({120.0f, 120.0f});
    Ui::Picture(token, "Icon", "Head/faith", {84.0f, 84.0f});
    Text& faithText = Ui::Label(token, "TextFaith", "", 36, Palette::Gold(), {120.0f, 50.0f}, {0.0f, -62.0f});
    faithText.SetBold(true);
    faithText.SetOutline(Palette::Ink(), 3.0f);
    token.SetActive(false);

    RightDiamond& reward = root.AddComponent<RightDiamond>();
    reward.SetParts({.Container = &container, .Fly = &fly, .FaithObject = &token, .FaithText = &faithText});
    return reward;
}

} // namespace Quenbrook::HeadUi
