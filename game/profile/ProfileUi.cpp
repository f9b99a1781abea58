#include "game/profile/ProfileUi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/profile/AvatarIcon.h"
#include "game/profile/GamePlayerPanel.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"

namespace Quenbrook::ProfileUi {

namespace {

constexpr Vec2 kPanelSize{660, 980};
constexpr float kTile = 124.0f;

Text& Heading(Node& back, const std::string& name, float y) {
    Text& text = Ui::Label(back, name, "", 30, Palette::InkSoft(), {560, 44}, {0, y});
    text.SetBold(true);
    return text;
}

// A small pill on the lock: an icon and a number (the chapter or the price).
Node& ConditionPart(Node& lock, const std::string& name, const std::string& icon, Color color, float y,
                    Text*& number) {
    Image& pill = Ui::Panel(lock, name, {112, 34}, color, 17, {0, y});
    pill.SetRaycastTarget(false);
    Ui::Picture(pill.GetNode(), "Icon", icon, {28, 28}, {-36, 0}).SetRaycastTarget(false);
    number = &Ui::Label(pill.GetNode(), "Text", "", 24, Palette::Light(), {70, 30}, {14, 0});
    number->SetBold(true);
    return pill.GetNode();
}

AvatarIcon& BuildAvatarTile(Node& grid, int index) {
    Image& tile = Ui::Panel(grid, "AvatarIcon" + std::to_string(index + 1), {kTile, kTile},
                            Palette::PanelEdge(), 20, GamePlayerPanel::TilePosition(index));
    Node& node = tile.GetNode();
    AvatarIcon::Parts parts;
    parts.SelectFrame =
        &Ui::Panel(node, "SelectFrame", {kTile + 12, kTile + 12}, Palette::Gold(), 26).GetNode();
    parts.SelectFrame2 =
        &Ui::Panel(node, "SelectFrame2", {kTile - 4, kTile - 4}, Palette::Light(), 18).GetNode();
    parts.Face = &Ui::Picture(node, "Face", "", {kTile - 16, kTile - 16});
    parts.Cover = &Ui::Panel(node, "Cover", {kTile, kTile}, Color::Rgb(0x000000, 0.18f), 20).GetNode();
    Image& lock = Ui::Panel(node, "Lock", {kTile, kTile}, Color::Rgb(0x142842, 0.62f), 20);
    Ui::Picture(lock.GetNode(), "LockIcon", "Profile/lock", {44, 44}, {0, 26});
    parts.Lock = &lock.GetNode();
    parts.ChapterPart = &ConditionPart(lock.GetNode(), "ChapterPart", "Profile/book", Palette::Secondary(),
                                       -14, parts.ChapterText);
    parts.DiamondPart = &ConditionPart(lock.GetNode(), "DiamondPart", "Head/diamond", Palette::Action(), -50,
                                       parts.DiamondText);
    for (Node* part :
         {parts.SelectFrame, parts.SelectFrame2, &parts.Face->GetNode(), parts.Cover, parts.Lock}) {
        if (Image* image = part->GetComponent<Image>()) {
            image->SetRaycastTarget(false);
        }
    }
    AvatarIcon& icon = node.AddComponent<AvatarIcon>();
    icon.SetParts(parts);
    node.AddComponent<Button>().AddListener([&icon] { icon.OnClickAvatorIcon(); });
    return icon;
}

// The dice shakes and turns while it rolls; played at 1.3 times its own pace.
void AddDiceClip(ClipPlayer& player) {
    player.AddClip(GamePlayerPanel::kDiceClip, GamePlayerPanel::kRollTime, [](Node& node, float seconds) {
        const float t = seconds * GamePlayerPanel::kDiceSpeed;
        const float settle = std::max(0.0f, 1.0f - seconds / GamePlayerPanel::kRollTime);
        node.SetLocalRotation(std::sin(t * 18.0f) * 24.0f * settle);
        node.SetLocalScale(1.0f + 0.12f * std::abs(std::sin(t * 9.0f)) * settle);
    });
}

} // namespace

GamePlayerPanel& BuildGamePlayerPanel(Node& layer) {
    GamePlayerPanel& panel = Ui::Dialog<GamePlayerPanel>(layer, "GamePlayerPanel", kPanelSize);
    Node& back = *panel.GetFrameParts().BackImage;
    GamePlayerPanel::Parts parts;
    parts.TitleText = &Ui::Label(back, "TitleText", "", 44, Palette::Ink(), {520, 70}, {0, 425});
    parts.TitleText->SetBold(true);
    parts.NameTitleText = &Heading(back, "NameTitleText", 350);

    Image& field = Ui::Panel(back, "NameInput", {420, 84}, Palette::Light(), 22, {-50, 280});
    Text& typed = Ui::Label(field.GetNode(), "Text", "", 34, Palette::Ink(), {390, 70});
    typed.SetBestFit(true);
    parts.NameInput = &field.GetNode().AddComponent<InputField>();
    parts.NameInput->SetTextComponent(&typed);

    parts.BtNameRandom = &Ui::RoundButton(back, "BtNameRandom", "", {96, 96}, Palette::Gold(), {220, 280});
    parts.DiceImage = &Ui::Picture(parts.BtNameRandom->GetNode(), "DiceImage", "", {70, 70});
    parts.DiceImage->SetRaycastTarget(false);
    parts.DiceAnimator = &parts.DiceImage->GetNode().AddComponent<ClipPlayer>();
    AddDiceClip(*parts.DiceAnimator);

    parts.AvatarTitleText = &Heading(back, "AvatarTitleText", 190);
    Node& grid = back.AddChild("AvatarGrid");
    grid.SetLocalPosition({0, 105});
    for (int i = 0; i < GamePlayerPanel::kAvatars; ++i) {
        parts.AvatarIcons[static_cast<size_t>(i)] = &BuildAvatarTile(grid, i);
    }
    parts.BtConfirm = &Ui::RoundButton(back, "BtConfirm", "", {320, 104}, Palette::Action(), {0, -385});
    parts.ConfirmText = parts.BtConfirm->GetNode().Find("Text")->GetComponent<Text>();
    parts.BtClose = &Ui::RoundButton(back, "BtClose", "X", {84, 84}, Palette::Danger(),
                                     {kPanelSize.x * 0.5f - 30, kPanelSize.y * 0.5f - 30});
    panel.SetParts(parts);
    return panel;
}

} // namespace Quenbrook::ProfileUi
