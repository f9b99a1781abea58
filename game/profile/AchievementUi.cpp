#include "game/profile/AchievementUi.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/AchievementDialog.h"
#include "game/profile/AchievementItem.h"
#include "game/profile/AchievementPanel.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook::AchievementUi {

namespace {

constexpr Vec2 kDialog{680.0f, 1060.0f};
constexpr Vec2 kDetail{560.0f, 640.0f};
constexpr Vec2 kTile{184.0f, 200.0f};
constexpr float kTilePitch = 200.0f;
constexpr float kFirstLineY = 60.0f;
constexpr float kLinePitch = 212.0f;

void NoTaps(Image& image) {
    image.SetRaycastTarget(false);
}

// A bar that fills from the left, with the score under it.
Image& Bar(Node& parent, float width, float y) {
    Image& track = Ui::Panel(parent, "Bar", {width, 18.0f}, Color::Rgb(0x142842, 0.18f), 9.0f, {0.0f, y});
    NoTaps(track);
    Image& fill = Ui::Panel(track.GetNode(), "FillImage", {width, 18.0f}, Palette::Gold(), 9.0f);
    fill.SetFillMethod(FillMethod::Horizontal);
    NoTaps(fill);
    return fill;
}

Text& DiamondPill(Node& parent, Vec2 position, Node*& icon) {
    Image& pill =
        Ui::Panel(parent, "DiamondCounter", {180.0f, 60.0f}, Palette::BackgroundDeep(), 30.0f, position);
    NoTaps(pill);
    Image& diamond =
        Ui::Picture(pill.GetNode(), "DiamondImage", "Head/diamond", {48.0f, 48.0f}, {-60.0f, 2.0f});
    NoTaps(diamond);
    icon = &diamond.GetNode();
    Text& count =
        Ui::Label(pill.GetNode(), "DiamondText", "0", 32, Palette::Light(), {110.0f, 52.0f}, {22.0f, 0.0f});
    count.SetBold(true);
    return count;
}

AchievementItem& Tile(Node& line, int id, float x) {
    Image& tile = Ui::Panel(line, "AchievementItem" + std::to_string(id), kTile, Palette::PanelEdge(), 24.0f,
                            {x, 0.0f});
    Node& node = tile.GetNode();
    AchievementItem::Parts parts;
    parts.Badge = &Ui::Picture(node, "Badge", "", {128.0f, 128.0f}, {0.0f, 26.0f});
    NoTaps(*parts.Badge);
    parts.FillImage = &Bar(node, 148.0f, -56.0f);
    Text& score = Ui::Label(node, "ScoreText", "", 26, Palette::Ink(), {170.0f, 36.0f}, {0.0f, -82.0f});
    score.SetBold(true);
    score.SetBestFit(true);
    parts.ScoreText = &score;
    AchievementItem& item = node.AddComponent<AchievementItem>();
    item.SetParts(parts);
    node.AddComponent<Button>().AddListener([&item] { item.OnClickItem(); });
    return item;
}

AchievementLine& Line(Node& back, int index) {
    Node& node = back.AddChild("AchievementLine" + std::to_string(index + 1));
    node.SetLocalPosition({0.0f, kFirstLineY - kLinePitch * static_cast<float>(index)});
    std::array<AchievementItem*, AchievementLine::kItems> items{};
    for (int i = 0; i < AchievementLine::kItems; ++i) {
        items[static_cast<size_t>(i)] =
            &Tile(node, index * AchievementLine::kItems + i + 1, kTilePitch * static_cast<float>(i - 1));
    }
    AchievementLine& line = node.AddComponent<AchievementLine>();
    line.SetItems(items);
    return line;
}

AchievementPanel& BuildPanel(Node& parent) {
    AchievementPanel& panel = Ui::Dialog<AchievementPanel>(parent, "AchievementPanel", kDetail);
    Node& back = *panel.GetFrameParts().BackImage;
    AchievementPanel::Parts parts;
    parts.TitleText = &Ui::RibbonTitle(back, "TitleText", kDetail.y * 0.5f - 20.0f);
    parts.BtClose = &Ui::CornerCloseButton(back, kDetail);
    parts.DiamondText = &DiamondPill(back, {0.0f, 190.0f}, parts.DiamondIcon);

    Image& halo =
        Ui::Panel(back, "Background", {220.0f, 220.0f}, Color::Rgb(0x142842, 0.12f), 110.0f, {0.0f, 30.0f});
    NoTaps(halo);
    parts.Background = &halo.GetNode();
    Image& rays = Ui::Picture(back, "Foreground", "Results/light", {300.0f, 300.0f}, {0.0f, 30.0f});
    NoTaps(rays);
    parts.Foreground = &rays.GetNode();
    parts.Badge = &Ui::Picture(back, "Badge", "", {180.0f, 180.0f}, {0.0f, 30.0f});
    NoTaps(*parts.Badge);
    parts.FillImage = &Bar(back, 300.0f, -100.0f);
    Text& score = Ui::Label(back, "ScoreText", "", 32, Palette::Ink(), {300.0f, 44.0f}, {0.0f, -136.0f});
    score.SetBold(true);
    parts.ScoreText = &score;
    Text& tip = Ui::Label(back, "TipText", "", 28, Palette::InkSoft(), {480.0f, 90.0f}, {0.0f, -212.0f});
    tip.SetWrap(true);
    tip.SetBestFit(true);
    parts.TipText = &tip;
    parts.BtShare =
        &Ui::RoundButton(back, "BtShare", "+20", {240.0f, 90.0f}, Palette::Action(), {0.0f, -232.0f});
    GoldFly& fly = HeadUi::BuildGoldFly(back, "DiamondFly");
    fly.GetNode().SetActive(false);
    parts.DiamondFly = &fly;
    panel.SetParts(parts);
    return panel;
}

} // namespace

AchievementDialog& BuildAchievementDialog(Node& layer) {
    AchievementDialog& dialog = Ui::Dialog<AchievementDialog>(layer, "AchievementDialog", kDialog);
    Node& back = *dialog.GetFrameParts().BackImage;
    AchievementDialog::Parts parts;
    parts.TitleText = &Ui::RibbonTitle(back, "TitleText", 470.0f);
    parts.BtClose = &Ui::CornerCloseButton(back, kDialog);

    Image& card =
        Ui::Panel(back, "PlayerCard", {600.0f, 170.0f}, Palette::PanelEdge(), 28.0f, {0.0f, 320.0f});
    NoTaps(card);
    Image& frame =
        Ui::Panel(card.GetNode(), "AvatarFrame", {136.0f, 136.0f}, Palette::Gold(), 68.0f, {-214.0f, 0.0f});
    NoTaps(frame);
    parts.AvatarImage = &Ui::Picture(frame.GetNode(), "AvatarImage", "", {124.0f, 124.0f});
    NoTaps(*parts.AvatarImage);
    Text& name =
        Ui::Label(card.GetNode(), "NameText", "", 34, Palette::Ink(), {250.0f, 50.0f}, {-10.0f, 30.0f});
    name.SetBold(true);
    name.SetBestFit(true);
    name.SetAlign(TextAlign::Left);
    parts.NameText = &name;
    Text& level =
        Ui::Label(card.GetNode(), "LevelText", "", 28, Palette::InkSoft(), {250.0f, 44.0f}, {-10.0f, -28.0f});
    level.SetAlign(TextAlign::Left);
    parts.LevelText = &level;
    Node* icon = nullptr;
    parts.DiamondText = &DiamondPill(card.GetNode(), {196.0f, 0.0f}, icon);

    Text& heading =
        Ui::Label(back, "HeadingText", "", 32, Palette::InkSoft(), {560.0f, 48.0f}, {0.0f, 196.0f});
    heading.SetBold(true);
    parts.HeadingText = &heading;
    for (int k = 0; k < AchievementDialog::kLines; ++k) {
        parts.Lines[static_cast<size_t>(k)] = &Line(back, k);
    }
    parts.Panel = &BuildPanel(dialog.GetNode());
    dialog.SetParts(parts);
    return dialog;
}

} // namespace Quenbrook::AchievementUi
