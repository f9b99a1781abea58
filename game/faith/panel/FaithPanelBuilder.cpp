#include "game/faith/panel/FaithPanelBuilder.h"

#include <cmath>
#include <numbers>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "engine/ui/Text.h"
#include "game/faith/panel/FaithBubbles.h"
#include "game/faith/panel/FaithClips.h"
#include "game/faith/panel/FaithPanel.h"
#include "game/faith/panel/FaithPanelParts.h"
#include "game/faith/panel/FaithSubPanelBuilders.h"
#include "game/faith/panel/FaithTree.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/Palette.h"

namespace Quenbrook {

namespace {

using namespace FaithPanelParts;

constexpr Vec2 kTreeCentre{0.0f, 40.0f};
constexpr Vec2 kTreeSize{440.0f, 520.0f};
constexpr float kBubbleSize = 104.0f;
constexpr int kBubblesPerLayout = 10;
constexpr int kTargetsPerLayout = 6;

// The glow spots of each layout, on the crown as it grows with the band.
Vec2 TargetPosition(int band, int spot) {
    const float crown = 0.55f + 0.15f * static_cast<float>(band);
    const float angle = std::numbers::pi_v<float> * (0.15f + 0.14f * static_cast<float>(spot));
    return {std::cos(angle) * 150.0f * crown, 60.0f + std::sin(angle) * 170.0f * crown};
}

// Bubbles float round the tree on an oval that keeps clear of its middle and of its foot, where
// the young tree stands; each band turns the arc a little so the layouts differ.
Vec2 BubblePosition(int band, int slot) {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    const float first = -48.0f + 4.0f * static_cast<float>(band);
    const float angle = (first + static_cast<float>(slot) * (276.0f / (kBubblesPerLayout - 1))) * kDegrees;
    const float sine = std::sin(angle);
    // Flatter below, where the guide figure stands.
    return {std::cos(angle) * 270.0f, 20.0f + sine * (sine > 0.0f ? 290.0f : 200.0f)};
}

FaithObjectPanel& BuildBubbleLayout(Node& faithPart, int band, FaithPanel& panel) {
    Node& layout = faithPart.AddChild("FaithObjectPanel" + std::to_string(band));
    layout.SetSize(kTreeSize);
    FaithObjectPanel& bubbles = layout.AddComponent<FaithObjectPanel>();
    std::vector<Node*> targets;
    for (int i = 0; i < kTargetsPerLayout; ++i) {
        Image& glow = Decoration(layout, "Target" + std::to_string(i), "Faith/faith_glow", {90.0f, 90.0f},
                                 TargetPosition(band, i));
        glow.GetNode().SetActive(false);
        targets.push_back(&glow.GetNode());
    }
    std::vector<FaithObject*> list;
    for (int i = 0; i < kBubblesPerLayout; ++i) {
        Image& image = Ui::Picture(layout, "FaithObject" + std::to_string(i), "Faith/faith_bubble",
                                   {kBubbleSize, kBubbleSize}, BubblePosition(band, i));
        image.SetRaycastTarget(true);
        Node& node = image.GetNode();
        Image& shine = Decoration(node, "FaithImage", "Faith/faith_dove", {38.0f, 38.0f}, {0.0f, 26.0f});
        Text& number = Caption(node, "NumberText", "0", 32, Palette::Ink(), {90.0f, 36.0f}, {0.0f, -6.0f});
        number.SetBold(true);
        Text& label = Caption(node, "FaithText", TextOf("faith_bubble", "Fe"), 20, Palette::InkSoft(),
                              {90.0f, 22.0f}, {0.0f, -30.0f});
        FaithObject& bubble = node.AddComponent<FaithObject>();
        bubble.SetParts({.FaithImage = &shine, .NumberText = &number, .FaithText = &label},
                        [&panel](int faith, FaithType, Vec2 at) { panel.FaithFly(faith, at); });
        node.AddComponent<Button>().AddListener([&bubble] { bubble.OnClick(); });
        node.SetActive(false);
        list.push_back(&bubble);
    }
    bubbles.SetParts(std::move(list), std::move(targets));
    layout.SetActive(false);
    return bubbles;
}

// One tree animation: the tree picture, and on the full tree the card or token it bears.
ClipPlayer& BuildTreeSpine(Node& tree, int index) {
    static const std::array<const char*, FaithPanelRules::kTreeSpineCount> kPictures = {
        "Faith/faith_tree_6",    "Faith/faith_tree_7",    "Faith/faith_tree_full",
        "Faith/faith_tree_full", "Faith/faith_tree_full", "Faith/faith_tree_full",
        "Faith/faith_tree_full", "Faith/faith_tree_full", "Faith/faith_tree_full",
    };
    static const std::array<const char*, FaithPanelRules::kTreeSpineCount> kFruit = {
        "",
        "",
        "Faith/faith_card_back_0",
        "Faith/faith_card_back_1",
        "Faith/faith_card_back_2",
        "Faith/faith_card_back_3",
        "Faith/faith_token_apple",
        "Faith/faith_token_hen",
        "Faith/faith_token_cross",
    };
    Node& node = tree.AddChild("TreeSpine" + std::to_string(index));
    node.SetSize(kTreeSize);
    Decoration(node, "Picture", kPictures[static_cast<size_t>(index)], kTreeSize);
    if (kFruit[static_cast<size_t>(index)][0] != '\0') {
        const bool card = index < 6;
        Decoration(node, "Fruit", kFruit[static_cast<size_t>(index)],
                   card ? Vec2{84.0f, 118.0f} : Vec2{96.0f, 96.0f}, {0.0f, 60.0f});
    }
    ClipPlayer& player = node.AddComponent<ClipPlayer>();
    FaithClips::AddTreeClips(player, index);
    node.SetActive(false);
    return player;
}

ClipPlayer& BuildCardSpine(Node& tree, int series) {
    Node& node = tree.AddChild("CardSpine" + std::to_string(series));
    node.SetSize({84.0f, 118.0f});
    node.SetLocalPosition({0.0f, 60.0f});
    Decoration(node, "Picture", "Faith/faith_card_back_" + std::to_string(series), {84.0f, 118.0f});
    ClipPlayer& player = node.AddComponent<ClipPlayer>();
    FaithClips::AddRevealClip(player);
    node.SetActive(false);
    return player;
}

FaithTree& BuildTree(Node& bg, FaithPanel& panel) {
    // The tree itself takes the taps; its pictures let them through.
    Image& hit = Ui::Panel(bg, "FaithTree", kTreeSize, Color::Rgb(0xFFFFFF), 0, kTreeCentre);
    hit.SetAlpha(0.0f);
    Node& node = hit.GetNode();
    FaithTree::Parts parts;
    parts.TreeImage = &Decoration(node, "TreeImage", "Faith/faith_tree_1", kTreeSize);
    for (int i = 0; i < FaithPanelRules::kTreeSpineCount; ++i) {
        parts.TreeSpines[static_cast<size_t>(i)] = &BuildTreeSpine(node, i);
    }
    for (int i = 0; i < FaithPanelRules::kCardSpineCount; ++i) {
        parts.CardSpines[static_cast<size_t>(i)] = &BuildCardSpine(node, i);
    }
    for (int i = 0; i < FaithPanelRules::kTreePictureLevels; ++i) {
        parts.TreeSpriteList[static_cast<size_t>(i)] = "Faith/faith_tree_" + std::to_string(i + 1);
    }
    FaithTree& tree = node.AddComponent<FaithTree>();
    tree.SetParts(std::move(parts), [&panel](int id) { panel.GotOneLuckyCard(id); });
    node.AddComponent<Button>().AddListener([&tree] { tree.OnClickTreeImage(); });
    return tree;
}

} // namespace

FaithPanel& BuildFaithPanel(Node& parent) {
    Node& node = parent.AddChild("FaithPanel");
    node.SetStretch(true);
    Image& backdrop = Ui::Panel(node, "PanelImage", {}, Palette::BackgroundDeep());
    backdrop.GetNode().SetStretch(true);
    Image& bgImage = Decoration(node, "Bg", "Faith/faith_background", {720.0f, 1280.0f});
    bgImage.SetPreserveAspect(false);
    Node& bg = bgImage.GetNode();
    FaithPanel& panel = node.AddComponent<FaithPanel>();
    panel.SetFrameParts({.PanelImage = &backdrop.GetNode(), .BackImage = &bg});

    FaithPanel::Parts parts;
    // The bar and the level above the tree, the next level's gift at its end.
    Ui::Panel(bg, "ProgressBack", {440.0f, 40.0f}, Palette::BackgroundDeep(), 20, {0.0f, 540.0f})
        .SetRaycastTarget(false);
    Image& progress = Ui::Panel(bg, "ProgressImage", {432.0f, 32.0f}, Palette::Action(), 16, {0.0f, 540.0f});
    progress.SetRaycastTarget(false);
    progress.SetFillMethod(FillMethod::Horizontal);
    parts.ProgressImage = &progress;
    parts.LevelText =
        &Caption(bg, "LevelText", "LV1", 44, Palette::Gold(), {130.0f, 60.0f}, {-300.0f, 540.0f});
    parts.LevelText->SetBold(true);
    parts.TipText = &Caption(bg, "TipText", "", 28, Palette::Light(), {560.0f, 40.0f}, {0.0f, 490.0f});
    parts.GiftImage = &Decoration(bg, "GiftImage", "Faith/faith_gift", {96.0f, 96.0f}, {290.0f, 550.0f});

    parts.Tree = &BuildTree(bg, panel);
    Node& faithPart = bg.AddChild("FaithPart");
    faithPart.SetSize(kTreeSize);
    faithPart.SetLocalPosition(kTreeCentre);
    parts.FaithPart = &faithPart;
    for (int band = 0; band < FaithPanelRules::kBandCount; ++band) {
        parts.FaithObjectPanelList[static_cast<size_t>(band)] = &BuildBubbleLayout(faithPart, band, panel);
    }

    Node& flourish = bg.AddChild("TreeUpgradeSpine");
    flourish.SetSize(kTreeSize);
    flourish.SetLocalPosition(kTreeCentre);
    Decoration(flourish, "Picture", "Faith/faith_flourish", {520.0f, 520.0f});
    parts.TreeUpgradeSpine = &flourish.AddComponent<ClipPlayer>();
    FaithClips::AddFlourishClip(*parts.TreeUpgradeSpine);
    flourish.SetActive(false);
    parts.GiftFullImage =
        &Decoration(bg, "GiftFullImage", "Faith/faith_gift_open", {96.0f, 96.0f}, {290.0f, 550.0f});
    parts.GiftFullImage->GetNode().SetActive(false);

    // The guide figure at the foot of the tree, his words beside him.
    Image& npcHit = Ui::Panel(bg, "NpcSpine", {180.0f, 250.0f}, Color::Rgb(0xFFFFFF), 0, {-240.0f, -290.0f});
    npcHit.SetAlpha(0.0f);
    Node& npcNode = npcHit.GetNode();
    Decoration(npcNode, "Picture", "Faith/faith_shepherd", {180.0f, 250.0f});
    parts.NpcSpine = &npcNode.AddComponent<ClipPlayer>();
    FaithClips::AddGuideClips(*parts.NpcSpine);
    npcNode.AddComponent<Button>().AddListener([&panel] { panel.OnClickNpc(); });
    Image& speech =
        Ui::Panel(bg, "NpcDialogImage", {420.0f, 150.0f}, Palette::Panel(), 28, {110.0f, -305.0f});
    speech.SetRaycastTarget(false);
    parts.NpcDialogImage = &speech.GetNode();
    parts.NpcDialogText =
        &Caption(speech.GetNode(), "NpcDialogText", "", 24, Palette::Ink(), {390.0f, 130.0f});

    // The three buttons along the bottom, within a thumb's reach.
    parts.TaskButton = &PillButton(bg, "TaskButton", TextOf("faith_panel_tasks", "Tareas"), {200.0f, 96.0f},
                                   {-230.0f, -460.0f}, Palette::Action());
    parts.CardButton = &PillButton(bg, "CardButton", TextOf("faith_panel_cards", "Cartas"), {200.0f, 96.0f},
                                   {0.0f, -460.0f}, Palette::Secondary());
    parts.BackButton = &PillButton(bg, "BackButton", TextOf("faith_panel_back", "Volver"), {200.0f, 96.0f},
                                   {230.0f, -460.0f}, Palette::Danger());
    parts.TaskButton->AddListener([&panel] { panel.OnClickTaskButton(); });
    parts.CardButton->AddListener([&panel] { panel.OnClickCardButton(); });
    parts.BackButton->AddListener([&panel] { panel.OnClickBackButton(); });
    parts.TestButton =
        &PillButton(bg, "TestButton", "Test", {120.0f, 60.0f}, {290.0f, 440.0f}, Palette::InkSoft())
             .GetNode();

    FaithSubPanels sub = BuildFaithSubPanels(
        node, [&panel] { panel.CheckTaskStatus(); }, [&panel] { return panel.CardButtonPosition(); });
    parts.CardPanel = sub.CardPanel;
    parts.TaskPanel = sub.TaskPanel;
    parts.CardGotPanel = sub.CardGotPanel;
    panel.SetParts(parts);
    node.SetActive(false);
    return panel;
}

} // namespace Quenbrook
