#include "game/ui/rewards/RewardDialogBuilders.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FreeDiamondDialog.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/rewards/RewardVideoDialog.h"

namespace Quenbrook::RewardUi {

namespace {

// Above the head and the prop bar, like the level's other dialogs.
constexpr int kDialogSortOrder = 30;
constexpr const char* kDiamondPicture = "Head/diamond";

Text& Title(Node& back, const std::string& name, const std::string& text, float y) {
    Image& ribbon = Ui::Picture(back, "Ribbon", "Rewards/ribbon", {480.0f, 120.0f}, {0.0f, y});
    Text& title =
        Ui::Label(ribbon.GetNode(), name, text, 40, Palette::Light(), {380.0f, 70.0f}, {0.0f, 6.0f});
    title.SetBold(true);
    title.SetBestFit(true);
    title.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);
    return title;
}

// A dark pill with a diamond icon and the count; returns the text, and the icon through icon.
Text& Counter(Node& back, Vec2 position, Node*& icon) {
    Image& pill =
        Ui::Panel(back, "DiamondCounter", {200.0f, 64.0f}, Palette::BackgroundDeep(), 32.0f, position);
    pill.SetRaycastTarget(false);
    icon = &Ui::Picture(pill.GetNode(), "Diamond", kDiamondPicture, {52.0f, 52.0f}, {-68.0f, 2.0f}).GetNode();
    Text& count = Ui::Label(pill.GetNode(), "TextCurDiamond", "0", 34, Palette::Light(), {120.0f, 56.0f},
                            {22.0f, 0.0f});
    count.SetBold(true);
    return count;
}

// One goods item: a tile with the goods' picture and its "x" count under it.
Node& Item(Node& parent, const std::string& name, const std::string& picture, const std::string& countName,
           Text*& count) {
    Image& tile = Ui::Panel(parent, name, {132.0f, 160.0f}, Palette::PanelEdge(), 24.0f);
    tile.SetRaycastTarget(false);
    Node& node = tile.GetNode();
    Ui::Picture(node, "Icon", picture, {92.0f, 92.0f}, {0.0f, 22.0f});
    Text& text = Ui::Label(node, countName, "", 34, Palette::Ink(), {124.0f, 48.0f}, {0.0f, -52.0f});
    text.SetBold(true);
    count = &text;
    node.SetActive(false);
    return node;
}

GoldFly& Flight(Node& dialog, const std::string& name) {
    GoldFly& fly = HeadUi::BuildGoldFly(dialog, name);
    fly.GetNode().SetActive(false);
    return fly;
}

Button& CloseButton(Node& back, Vec2 position) {
    return Ui::RoundButton(back, "BtClose", "X", {88.0f, 88.0f}, Palette::Danger(), position);
}

// A wide action button with a video icon; returns the button and its label.
Button& VideoButton(Node& back, const std::string& textName, Vec2 position, Text*& label) {
    Button& button = Ui::RoundButton(back, "BtWatch", "", {380.0f, 112.0f}, Palette::Action(), position);
    Node& node = button.GetNode();
    Ui::Picture(node, "Icon", "Props/video", {70.0f, 70.0f}, {-110.0f, 0.0f});
    Node& text = *node.Find("Text");
    text.SetName(textName);
    text.SetLocalPosition({36.0f, 0.0f});
    text.SetSize({240.0f, 100.0f});
    label = text.GetComponent<Text>();
    return button;
}

} // namespace

RewardDialog& BuildRewardDialog(Node& canvas) {
    RewardDialog& dialog = Ui::Dialog<RewardDialog>(canvas, "RewardDialog", {600.0f, 600.0f});
    Node& node = dialog.GetNode();
    node.SetSortOrder(kDialogSortOrder);
    Node& back = *dialog.GetFrameParts().BackImage;
    RewardDialog::Parts parts;

    Title(back, "TextTitle", TextOf("reward_title", "¡Recompensa!"), 270.0f);
    parts.TextCurDiamond = &Counter(back, {0.0f, 150.0f}, parts.FlyEnd);

    Node& items = back.AddChild("Items");
    items.SetLocalPosition({0.0f, -10.0f});
    items.SetSize({560.0f, 170.0f});
    parts.AddTimeObject = &Item(items, "AddTimeObject", "Props/time", "AddTimeText", parts.AddTimeText);
    parts.HintObject = &Item(items, "HintObject", "Props/hint", "HintText", parts.HintText);
    parts.DeleteObject = &Item(items, "DeleteObject", "Props/delete", "DeleteText", parts.DeleteText);
    parts.DiamondObject =
        &Item(items, "DiamondObject", kDiamondPicture, "TextDiamondCount", parts.TextDiamondCount);

    Button& ok = Ui::RoundButton(back, "BtOK", TextOf("achivement_7", "Aceptar"), {300.0f, 104.0f},
                                 Palette::Action(), {0.0f, -210.0f});
    ok.AddListener([&dialog] { dialog.OnClickBtOK(); });
    parts.BtOK = &ok;

    parts.CoinFly = &Flight(node, "CoinFly");
    dialog.SetParts(parts);
    return dialog;
}

FreeDiamondDialog& BuildFreeDiamondDialog(Node& canvas, Node* targetDiamond) {
    FreeDiamondDialog& dialog = Ui::Dialog<FreeDiamondDialog>(canvas, "FreeDiamondDialog", {600.0f, 640.0f});
    Node& node = dialog.GetNode();
    node.SetSortOrder(kDialogSortOrder);
    Node& back = *dialog.GetFrameParts().BackImage;
    FreeDiamondDialog::Parts parts;

    parts.TitleText = &Title(back, "TitleText", TextOf("rewardvideo_1", "Diamantes gratis"), 290.0f);
    Ui::Panel(back, "Halo", {220.0f, 220.0f}, Color::Rgb(0xF2B233, 0.25f), 110.0f, {0.0f, 110.0f})
        .SetRaycastTarget(false);
    parts.DiamondImage =
        &Ui::Picture(back, "DiamondImage", kDiamondPicture, {150.0f, 150.0f}, {0.0f, 120.0f}).GetNode();
    Text& amount = Ui::Label(back, "TextCount", "x" + std::to_string(FreeDiamondDialog::kDiamonds), 44,
                             Palette::Ink(), {200.0f, 60.0f}, {0.0f, -5.0f});
    amount.SetBold(true);

    VideoButton(back, "WatchVideoText", {0.0f, -120.0f}, parts.WatchVideoText).AddListener([&dialog] {
        dialog.OnClickBtWatch();
    });

    // The whole row toggles the choice, not only its small box.
    Image& row =
        Ui::Panel(back, "BtChoose", {460.0f, 72.0f}, Color::Rgb(0x000000, 0.0f), 0.0f, {0.0f, -240.0f});
    Image& box =
        Ui::Panel(row.GetNode(), "ChooseBox", {52.0f, 52.0f}, Palette::Light(), 10.0f, {-190.0f, 0.0f});
    box.SetRaycastTarget(false);
    Ui::Panel(box.GetNode(), "ChooseEdge", {46.0f, 46.0f}, Palette::PanelEdge(), 8.0f)
        .SetRaycastTarget(false);
    parts.ChooseObject =
        &Ui::Picture(box.GetNode(), "ChooseObject", "Rewards/check", {48.0f, 48.0f}).GetNode();
    Text& tips = Ui::Label(row.GetNode(), "NoShowTipsText", "", 30, Palette::InkSoft(), {380.0f, 60.0f},
                           {36.0f, 0.0f});
    tips.SetAlign(TextAlign::Left);
    tips.SetBestFit(true);
    parts.NoShowTipsText = &tips;
    row.GetNode().AddComponent<Button>().AddListener([&dialog] { dialog.OnClickBtChoose(); });

    CloseButton(back, {268.0f, 268.0f}).AddListener([&dialog] { dialog.OnClickBtClose(); });

    parts.DiamondFly = &Flight(node, "DiamondFly");
    parts.TargetDiamond = targetDiamond;
    dialog.SetParts(parts);
    return dialog;
}

RewardVideoDialog& BuildRewardVideoDialog(Node& canvas) {
    RewardVideoDialog& dialog = Ui::Dialog<RewardVideoDialog>(canvas, "RewardVideoDialog", {600.0f, 620.0f});
    Node& node = dialog.GetNode();
    node.SetSortOrder(kDialogSortOrder);
    Node& back = *dialog.GetFrameParts().BackImage;
    RewardVideoDialog::Parts parts;

    Title(back, "TextTitle", TextOf("rewardvideo_1", "Diamantes gratis"), 280.0f);
    parts.TextCurDiamond = &Counter(back, {0.0f, 160.0f}, parts.TargetDiamond);
    parts.ImgDiamond =
        &Ui::Picture(back, "ImgDiamond", kDiamondPicture, {130.0f, 130.0f}, {0.0f, 40.0f}).GetNode();
    Text& explain = Ui::Label(back, "TextExplain", "", 32, Palette::Ink(), {520.0f, 90.0f}, {0.0f, -80.0f});
    explain.SetBestFit(true);
    parts.TextExplain = &explain;

    Button& watch = VideoButton(back, "BtWatchText", {0.0f, -210.0f}, parts.BtWatchText);
    watch.AddListener([&dialog] { dialog.OnClickBtWatch(); });
    parts.BtWatch = &watch;

    CloseButton(back, {268.0f, 258.0f}).AddListener([&dialog] { dialog.OnClickBtClose(); });

    parts.Fly = &Flight(node, "GoldFly");
    dialog.SetParts(parts);
    return dialog;
}

} // namespace Quenbrook::RewardUi
