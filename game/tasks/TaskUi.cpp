#include "game/tasks/TaskUi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/tasks/TaskDialog.h"
#include "game/tasks/TaskGiftPanel.h"
#include "game/tasks/TaskIcon.h"
#include "game/tasks/TaskView.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook::TaskUi {

namespace {

constexpr int kTitleTextId = 50;
constexpr int kNewTasksTextId = 54;
constexpr const char* kStar = "Tasks/star";
constexpr const char* kDiamond = "Home/diamond";

std::string TextById(int id) {
    return LanguageManager::instance->GetTextById(id);
}

Text& Bold(Text& text) {
    text.SetBold(true);
    return text;
}

Image& Quiet(Image& image) {
    image.SetRaycastTarget(false);
    return image;
}

// A horizontal bar: a dark groove with a gold fill and its text on top.
Image& Bar(Node& parent, const std::string& name, Vec2 size, Vec2 position, Text*& text,
           const std::string& textName, int fontSize) {
    Image& groove =
        Quiet(Ui::Panel(parent, name + "Back", size, Palette::BackgroundDeep(), size.y * 0.5f, position));
    Image& fill =
        Quiet(Ui::Panel(groove.GetNode(), name, size - Vec2{6, 6}, Palette::Gold(), (size.y - 6) * 0.5f));
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    text = &Bold(Ui::Label(groove.GetNode(), textName, "0/0", fontSize, Palette::Light(), size));
    text->SetOutline(Color::Rgb(0x000000, 0.35f), 2);
    return fill;
}

TaskView& BuildRow(Node& back, const std::string& name, Vec2 position, bool extra) {
    Image& face =
        Ui::Panel(back, name, {600, 118}, extra ? Color::Rgb(0xFBE7B5) : Palette::PanelEdge(), 22, position);
    Node& row = face.GetNode();
    TaskView& view = row.AddComponent<TaskView>();
    TaskView::Parts parts;
    if (extra) {
        Quiet(Ui::Picture(row, "ExtraMark", kStar, {40, 40}, {-272, 34}));
    }
    Text& desc = Bold(Ui::Label(row, "DescText", "", 30, Palette::Ink(), {420, 44}, {-70, 26}));
    desc.SetAlign(TextAlign::Left);
    desc.SetBestFit(true);
    parts.DescText = &desc;
    parts.FillImage = &Bar(row, "FillImage", {260, 32}, {-150, -26}, parts.FillText, "FillText", 22);
    parts.Image2001 = &Quiet(Ui::Picture(row, "Image2001", kDiamond, {36, 36}, {10, -26})).GetNode();
    parts.Text2001 = &Bold(Ui::Label(row, "Text2001", "", 24, Palette::Ink(), {52, 36}, {50, -26}));
    parts.Image4001 = &Quiet(Ui::Picture(row, "Image4001", kStar, {36, 36}, {88, -26})).GetNode();
    parts.Text4001 = &Bold(Ui::Label(row, "Text4001", "", 24, Palette::Ink(), {46, 36}, {126, -26}));
    Button& collect = Ui::RoundButton(row, "CollectButton", "", {124, 72}, Palette::Action(), {226, 0});
    parts.CollectButton = &collect;
    parts.CollectText = collect.GetNode().Find("Text")->GetComponent<Text>();
    parts.CollectText->SetBestFit(true);
    Button& go = Ui::RoundButton(row, "GoButton", "", {124, 72}, Palette::Secondary(), {226, 0});
    parts.GoButton = &go;
    parts.GetText = go.GetNode().Find("Text")->GetComponent<Text>();
    parts.XzImage = &Quiet(Ui::Picture(row, "XzImage", "Rewards/check", {72, 72}, {226, 0})).GetNode();
    view.SetParts(parts);
    view.BindButtons();
    return view;
}

// The chest's clips: a slow idle wobble, and the opening, which shakes, lifts the lid and lets
// the goods rise in the panel's 2.01 s.
void AddChestClips(ClipPlayer& clip) {
    clip.AddClip("idle", 2.0f,
                 [](Node& node, float t) { node.SetLocalRotation(3.0f * std::sin(t * 3.14159f)); });
    clip.AddClip("open", TaskGiftPanel::kRevealTime, [](Node& node, float t) {
        float shake = t < 1.2f ? 6.0f * std::sin(t * 40.0f) * (1.2f - t) : 0.0f;
        node.SetLocalRotation(shake);
        // The lid springs open just before the goods come out, and the light behind turns.
        if (Node* lid = node.Find("GiftTopPart")) {
            float open = std::clamp((t - 1.2f) / 0.17f, 0.0f, 1.0f);
            lid->SetLocalPosition({-30.0f * open, 100.0f + 70.0f * open});
            lid->SetLocalRotation(18.0f * open);
        }
        if (Node* panel = node.Parent(); panel && panel->Find("GiftEffects")) {
            panel->Find("GiftEffects")->SetLocalRotation(-40.0f * t);
        }
    });
}

TaskGiftPanel& BuildGiftPanel(Node& dialogNode, TaskDialog& dialog) {
    Node& panel = dialogNode.AddChild("GiftPanel");
    panel.SetStretch(true);
    Image& shade = Ui::Panel(panel, "GiftShade", {720, 1280}, Color::Rgb(0x0B1420, 0.94f));
    shade.GetNode().SetStretch(true);
    TaskGiftPanel& gift = panel.AddComponent<TaskGiftPanel>();
    TaskGiftPanel::Parts parts;
    Bold(Ui::Label(panel, "GiftTitle", TextById(52), 52, Palette::Gold(), {600, 80}, {0, 420}))
        .SetOutline(Color::Rgb(0x000000, 0.4f), 3);
    Node& effects = Quiet(Ui::Picture(panel, "GiftEffects", "Props/burst", {560, 560}, {0, 60})).GetNode();
    parts.GiftEffects = &effects;
    Node& chest = panel.AddChild("GiftObject");
    chest.SetLocalPosition({0, 20});
    chest.SetSize({340, 300});
    ClipPlayer& clip = chest.AddComponent<ClipPlayer>();
    AddChestClips(clip);
    parts.GiftObject = &clip;
    parts.GiftBottomPart = &Quiet(Ui::Picture(chest, "GiftBottomPart", "", {320, 200}, {0, -50}));
    parts.GiftTopPart = &Quiet(Ui::Picture(chest, "GiftTopPart", "", {320, 130}, {0, 100}));
    Image& goods = Quiet(Ui::Picture(panel, "GoodsImage", "", {130, 130}, {0, 250}));
    parts.GoodsImage = &goods;
    parts.GoodsNumText =
        &Bold(Ui::Label(goods.GetNode(), "GoodsNumText", "", 40, Palette::Light(), {200, 56}, {0, -90}));
    parts.GoodsNumText->SetOutline(Color::Rgb(0x000000, 0.5f), 3);
    Image& tip = Quiet(Ui::Picture(panel, "TipsGoodsImage", "", {170, 170}, {0, 260}));
    parts.TipsGoodsImage = &tip;
    parts.TipsGoodsNumText =
        &Bold(Ui::Label(tip.GetNode(), "TipsGoodsNumText", "", 48, Palette::Gold(), {220, 60}, {0, -110}));
    parts.TipsGoodsNumText->SetOutline(Color::Rgb(0x000000, 0.5f), 3);
    parts.RemainText = &Bold(Ui::Label(panel, "RemainText", "", 40, Palette::Light(), {600, 60}, {0, -230}));
    Image& button = Ui::Panel(panel, "GiftBtn", {380, 360}, Color::Clear(), 0, {0, 20});
    parts.GiftBtn = &button.GetNode().AddComponent<Button>();
    parts.GoodsSpriteArr = {kDiamond, "Props/time", "Props/hint"};
    parts.Dialog = &dialog;
    gift.SetParts(parts);
    gift.BindButtons();
    panel.SetActive(false);
    return gift;
}

} // namespace

TaskDialog& BuildTaskDialog(Node& dialogLayer, bool inGame) {
    TaskDialog& dialog = Ui::Dialog<TaskDialog>(dialogLayer, "TaskDialog", {640, 1060});
    dialog.SetInGame(inGame);
    TaskDialog::Parts parts;
    Node& back = *dialog.GetFrameParts().BackImage;

    Bold(Ui::Label(back, "TextTitle", TextById(kTitleTextId), 46, Palette::Ink(), {420, 64}, {0, 470}));
    parts.BtClose = &Ui::RoundButton(back, "BtClose", "×", {84, 84}, Palette::Danger(), {270, 470});

    Image& pill =
        Quiet(Ui::Panel(back, "DiamondPill", {200, 64}, Color::Rgb(0x000000, 0.18f), 32, {-200, 390}));
    parts.ShopDiamond =
        &Quiet(Ui::Picture(pill.GetNode(), "ShopDiamond", kDiamond, {52, 52}, {-64, 2})).GetNode();
    parts.TextCurDiamond =
        &Bold(Ui::Label(pill.GetNode(), "TextCurDiamond", "0", 32, Palette::Ink(), {120, 50}, {24, 0}));

    Image& clockPill =
        Quiet(Ui::Panel(back, "GiftTimePill", {200, 64}, Color::Rgb(0x000000, 0.18f), 32, {200, 390}));
    parts.GiftTimeText =
        &Bold(Ui::Label(clockPill.GetNode(), "GiftTimeText", "00:00:00", 30, Palette::Ink(), {180, 50}));

    Node& chest = back.AddChild("GiftObject");
    chest.SetLocalPosition({0, 250});
    chest.SetSize({240, 200});
    ClipPlayer& idle = chest.AddComponent<ClipPlayer>();
    AddChestClips(idle);
    parts.GiftAnimator = &idle;
    parts.GiftObject = &chest;
    parts.GiftBottom = &Quiet(Ui::Picture(chest, "GiftBottom", "", {220, 136}, {0, -34}));
    parts.GiftTop = &Quiet(Ui::Picture(chest, "GiftTop", "", {220, 90}, {0, 68}));
    Image& gift = Ui::Panel(back, "BtGift", {240, 220}, Color::Clear(), 0, {0, 250});
    parts.BtGift = &gift.GetNode().AddComponent<Button>();
    Image& level = Quiet(Ui::Panel(back, "GiftLvPill", {110, 48}, Palette::Secondary(), 24, {0, 150}));
    parts.GiftLvText =
        &Bold(Ui::Label(level.GetNode(), "GiftLvText", "Lv1", 30, Palette::Light(), {100, 44}));

    parts.GiftFillImage =
        &Bar(back, "GiftFillImage", {470, 44}, {-30, 90}, parts.GiftFillText, "GiftFillText", 28);
    parts.GiftFullImage = &Quiet(Ui::Picture(back, "GiftFullImage", kStar, {72, 72}, {240, 90})).GetNode();

    Text& label = Ui::Label(back, "NewTasksText", TextById(kNewTasksTextId), 28, Palette::InkSoft(),
                            {300, 44}, {-96, 24});
    label.SetAlign(TextAlign::Right);
    parts.TaskTimeText =
        &Bold(Ui::Label(back, "TaskTimeText", "00:00:00", 30, Palette::Ink(), {170, 44}, {150, 24}));
    parts.TaskTimeText->SetAlign(TextAlign::Left);

    for (int i = 0; i < TaskDialog::kRows; ++i) {
        parts.taskViews[static_cast<size_t>(i)] = &BuildRow(
            back, "TaskView" + std::to_string(i), {0, -66.0f - 132.0f * static_cast<float>(i)}, false);
    }
    parts.extraTaskView = &BuildRow(back, "ExtraTaskView", {0, -462}, true);

    // The chest's contents, shown by BtGift: diamonds, extra time and hints, those it holds.
    Image& tip = Ui::Panel(back, "GiftTipImage", {210, 100}, Palette::Panel(), 18, {136, 185});
    tip.SetRaycastTarget(false);
    Quiet(Ui::Panel(tip.GetNode(), "TipEdge", {6, 6}, Palette::Gold(), 3, {0, 0})).GetNode().SetActive(false);
    const std::array<const char*, 3> goods{kDiamond, "Props/time", "Props/hint"};
    for (size_t i = 0; i < goods.size(); ++i) {
        Image& slot = Quiet(Ui::Picture(tip.GetNode(), "GiftReward" + std::to_string(i), goods[i], {44, 44}));
        parts.GiftRewardImageArr[i] = &slot.GetNode();
        parts.GiftRewardTextArr[i] = &Bold(Ui::Label(slot.GetNode(), "GiftRewardText" + std::to_string(i), "",
                                                     20, Palette::Ink(), {70, 28}, {0, -38}));
        parts.GiftRewardTextArr[i]->SetBestFit(true);
    }
    tip.GetNode().SetActive(false);
    parts.GiftTipImage = &tip.GetNode();

    for (size_t i = 0; i < TaskDialog::kFlyers; ++i) {
        parts.m_goldFly[i] = &HeadUi::BuildGoldFly(dialog.GetNode(), "GoldFly" + std::to_string(i));
        Node& star = Quiet(Ui::Picture(dialog.GetNode(), "StarFlyImage" + std::to_string(i), kStar, {56, 56}))
                         .GetNode();
        star.SetActive(false);
        parts.StarFlyImage[i] = &star;
    }
    Node& diamond = Quiet(Ui::Picture(dialog.GetNode(), "ChestDiamondFly", kDiamond, {72, 72})).GetNode();
    diamond.SetActive(false);
    parts.ChestDiamondFly = &diamond;
    parts.GiftBottomArr = {"Tasks/chest_bottom_0", "Tasks/chest_bottom_1", "Tasks/chest_bottom_2",
                           "Tasks/chest_bottom_3", "Tasks/chest_bottom_4"};
    parts.GiftTopArr = {"Tasks/chest_top_0", "Tasks/chest_top_1", "Tasks/chest_top_2", "Tasks/chest_top_3",
                        "Tasks/chest_top_4"};
    parts.GiftPanel = &BuildGiftPanel(dialog.GetNode(), dialog);
    dialog.SetParts(parts);
    dialog.BindButtons();
    idle.Play("idle", true);
    return dialog;
}

TaskIcon& DressTaskIcon(Node& button, bool inGame) {
    const Vec2 size = button.Size();
    // The ring sits behind the face and shows around it.
    Image& ring =
        Quiet(Ui::Panel(button, "FillImage", size + Vec2{14, 14}, Palette::Gold(), (size.x + 14) * 0.5f));
    ring.SetFillMethod(FillMethod::Radial360);
    ring.SetFillAmount(0.0f);
    Quiet(Ui::Panel(button, "RingHole", size - Vec2{6, 6}, Palette::Secondary(), (size.x - 6) * 0.5f));
    Image& face = Quiet(Ui::Picture(button, "BtIconGO", "Tasks/icon", size * 0.66f));
    Image& badge = Quiet(
        Ui::Panel(button, "CountImageGO", {44, 44}, Palette::Danger(), 22, {size.x * 0.4f, size.y * 0.4f}));
    Text& count = Bold(Ui::Label(badge.GetNode(), "CountText", "0", 26, Palette::Light(), {40, 40}));
    Image& tip =
        Quiet(Ui::Panel(button, "TipImageGO", {270, 63}, Palette::Panel(), 20, {0, size.y * 0.5f + 48}));
    Text& tipText = Bold(Ui::Label(tip.GetNode(), "TipText", "", 26, Palette::Ink(), {254, 55}));
    tipText.SetBestFit(true);
    TaskIcon& icon = button.AddComponent<TaskIcon>();
    icon.SetInGame(inGame);
    TaskIcon::Parts parts;
    parts.BtIconGO = &face.GetNode();
    parts.FillImage = &ring;
    parts.CountImageGO = &badge.GetNode();
    parts.CountText = &count;
    parts.TipImageGO = &tip.GetNode();
    parts.TipText = &tipText;
    icon.SetParts(parts);
    return icon;
}

} // namespace Quenbrook::TaskUi
