#include "game/home/StartScene.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/RequireWorld.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/home/NoLevelDialog.h"
#include "game/home/QuitDialog.h"
#include "game/home/StartManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/rewards/RewardDialogBuilders.h"
#include "game/ui/settings/SettingsBuilders.h"
#include "game/ui/tips/TipsFloatBuilder.h"
#include "game/ui/tips/TipsFloatDialog.h"

namespace Quenbrook {

namespace {

constexpr float kFeatureSize = 124.0f;
constexpr float kSideSize = 104.0f;

Color Shadow() {
    return Color::Rgb(0x000000, 0.25f);
}

// A round icon button of the feature row with its name below it.
Button& FeatureButton(Node& row, const std::string& name, const std::string& icon, const std::string& label,
                      Color color, float size = kFeatureSize) {
    Image& face = Ui::Panel(row, name, {size, size}, color, size * 0.5f);
    Node& node = face.GetNode();
    Ui::Picture(node, "Icon", icon, Vec2{80, 80} * (size / kFeatureSize));
    Text& text =
        Ui::Label(node, "Text", label, 28, Palette::Light(), {size + 20, 40}, {0, -size * 0.5f - 28});
    text.SetBold(true);
    text.SetBestFit(true);
    text.SetOutline(Shadow(), 2);
    node.SetActive(false);
    return node.AddComponent<Button>();
}

// A small round badge on a button's top-right corner.
Node& Badge(Node& button, const std::string& name, Color color, Vec2 size) {
    Image& badge = Ui::Panel(button, name, size, color, size.y * 0.5f, {44, 44});
    badge.SetRaycastTarget(false);
    badge.GetNode().SetActive(false);
    return badge.GetNode();
}

void BuildLoading(Node& canvas, StartManager::Parts& parts) {
    Node& loading = canvas.AddChild("LoadingPart");
    loading.SetStretch(true);
    Image& frame = Ui::Panel(loading, "LoadingFrame", {300, 300}, Palette::Panel(), 150, {0, -150});
    frame.SetRaycastTarget(false);
    Image& picture = Ui::Picture(frame.GetNode(), "LoadingImage", "", {220, 220});
    parts.LoadingImage = &picture;
    parts.LoadingSprites = {"LevelImages/arca_noe", "LevelImages/paloma_olivo", "LevelImages/zarza_ardiente",
                            "LevelImages/mar_rojo", "LevelImages/estrella_casa"};

    Image& bar = Ui::Panel(loading, "LoadingBar", {540, 44}, Palette::BackgroundDeep(), 22, {0, -400});
    bar.SetRaycastTarget(false);
    Image& fill = Ui::Panel(bar.GetNode(), "LoadingFill", {490, 26}, Palette::Gold(), 13);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    parts.LoadingFill = &fill;
    // The glow and the little book ride on the head of the fill, from its left end to its right.
    parts.QzEftGO = &Ui::Picture(bar.GetNode(), "QzEftGO", "Home/sparkle", {96, 96}, {-245, 0}).GetNode();
    parts.QzLoadGO = &Ui::Picture(bar.GetNode(), "QzLoadGO", "Home/book", {64, 64}, {-245, 4}).GetNode();
    Ui::Label(loading, "TextLoading", TextOf("loading_1", "Cargando…"), 32, Palette::Light(), {500, 50},
              {0, -470});
    parts.LoadingPart = &loading;
}

void BuildTopBar(Node& home, StartManager::Parts& parts) {
    // The head's settings button sits on the pill's left end; the face comes right after it.
    Image& avatarFace = Ui::Panel(home, "BtAvatar", {290, 96}, Color::Rgb(0x000000, 0.22f), 48, {-125, 570});
    Node& avatar = avatarFace.GetNode();
    Ui::Panel(avatar, "AvatarFrame", {84, 84}, Palette::Gold(), 42, {-75, 0}).SetRaycastTarget(false);
    parts.AvatarIconImage = &Ui::Picture(avatar, "AvatarIconImage", "", {76, 76}, {-75, 0});
    Text& name = Ui::Label(avatar, "AvatarNameText", "", 30, Palette::Light(), {150, 50}, {60, 0});
    parts.AvatarNameText = &name;
    name.SetBestFit(true);
    name.SetAlign(TextAlign::Left);
    parts.BtAvatar = &avatar.AddComponent<Button>();
    avatar.SetActive(false);

    Image& pill = Ui::Panel(home, "DiamondBar", {220, 76}, Color::Rgb(0x000000, 0.22f), 38, {220, 570});
    pill.SetRaycastTarget(false);
    Ui::Picture(pill.GetNode(), "Diamond", "Home/diamond", {64, 64}, {-78, 2});
    Text& diamonds = Ui::Label(pill.GetNode(), "TextDiamond", "0", 38, Palette::Light(), {140, 56}, {24, 0});
    diamonds.SetBold(true);
    diamonds.SetOutline(Shadow(), 2);
    parts.TextDiamond = &diamonds;
}

void BuildPlayArea(Node& home, StartManager::Parts& parts) {
    Image& ribbon = Ui::Picture(home, "LevelBadge", "Home/ribbon", {460, 120}, {0, -75});
    Text& level = Ui::Label(ribbon.GetNode(), "TextLevel", "", 44, Palette::Ink(), {320, 64}, {0, 8});
    level.SetBold(true);
    parts.TextLevel = &level;

    Image& glow = Ui::Panel(home, "PlayShadow", {440, 160}, Color::Rgb(0x1B6B34), 80, {0, -245});
    glow.SetRaycastTarget(false);
    Button& play =
        Ui::RoundButton(home, "BtPlay", TextOf("main_3", "Jugar"), {440, 160}, Palette::Action(), {0, -235});
    Node& face = play.GetNode();
    if (Node* label = face.Find("Text")) {
        label->SetLocalPosition({34, 0});
        label->SetSize({300, 160});
    }
    Ui::Picture(face, "Icon", "Home/play", {70, 70}, {-120, 0});
    parts.BtPlay = &play;
}

void BuildFeatureRow(Node& home, StartManager::Parts& parts) {
    Node& row = home.AddChild("FeatureRow");
    row.SetLocalPosition({0, -410});
    row.SetSize({720, 180});
    // Down both sides of the logo, clear of its round face.
    Node& left = home.AddChild("LeftRail");
    left.SetLocalPosition({-300, 440});
    Node& right = home.AddChild("RightRail");
    right.SetLocalPosition({300, 440});
    parts.BtChallenge = &FeatureButton(row, "BtChallenge", "Home/challenge",
                                       TextOf("home_challenge", "Desafío"), Palette::Danger());
    parts.BtInfiniteMode = &FeatureButton(row, "BtInfiniteMode", "Home/infinite",
                                          TextOf("home_infinite", "Infinito"), Color::Rgb(0x8E5BD0));
    parts.BtLuckyWheel = &FeatureButton(right, "BtLuckyWheel", "Home/wheel", TextOf("home_wheel", "Ruleta"),
                                        Palette::Gold(), kSideSize);
    Node& wheelFree = Badge(parts.BtLuckyWheel->GetNode(), "WheelFreeObject", Palette::Danger(), {96, 40});
    wheelFree.SetLocalPosition({0, 54});
    parts.WheelFreeObject = &wheelFree;
    Text& freeText = Ui::Label(wheelFree, "WheelFreeText", "", 24, Palette::Light(), {92, 36});
    freeText.SetBold(true);
    freeText.SetBestFit(true);
    parts.WheelFreeText = &freeText;
    Node& wheelVideo =
        Badge(parts.BtLuckyWheel->GetNode(), "WheelVideoObject", Palette::Secondary(), {48, 48});
    Ui::Picture(wheelVideo, "Icon", "Home/video", {32, 32});
    parts.WheelVideoObject = &wheelVideo;
    parts.BtCollect = &FeatureButton(row, "BtCollect", "Home/collect", TextOf("collect_1", "Colección"),
                                     Color::Rgb(0x2FA3A0));
    parts.BtAchievemet = &FeatureButton(row, "BtAchievemet", "Home/achievement",
                                        TextOf("achivement_1", "Logros"), Color::Rgb(0xD9822B));
    parts.BtOnlineReward = &FeatureButton(left, "BtOnlineReward", "Home/online",
                                          TextOf("home_online", "Premios"), Palette::Secondary(), kSideSize);
    parts.BtFaith = &FeatureButton(left, "BtFaith", "Home/faith", TextOf("home_faith", "Fe"),
                                   Palette::Action(), kSideSize);
    parts.BtMoreGames = &FeatureButton(right, "BtMoreGames", "Home/moregames",
                                       TextOf("promotion_1", "Más juegos"), Color::Rgb(0x5B6BD0), kSideSize);
    parts.BtFacebook = &FeatureButton(right, "BtFacebook", "Home/facebook",
                                      TextOf("home_facebook", "Facebook"), Color::Rgb(0x3B5998), kSideSize);
    Node& coin = Badge(parts.BtFacebook->GetNode(), "FacebookCoin", Palette::Panel(), {52, 52});
    coin.SetLocalPosition({26, 42});
    Ui::Picture(coin, "Icon", "Home/diamond", {40, 40});
    parts.FacebookCoin = &coin;
    parts.FeatureButtons = {parts.BtChallenge, parts.BtInfiniteMode, parts.BtCollect, parts.BtAchievemet};
    parts.LeftButtons = {parts.BtFaith, parts.BtOnlineReward};
    parts.RightButtons = {parts.BtLuckyWheel, parts.BtMoreGames, parts.BtFacebook};
}

NoLevelDialog& BuildNoLevelDialog(Node& canvas) {
    NoLevelDialog& dialog = Ui::Dialog<NoLevelDialog>(canvas, "NoLevelDialog", {600, 460});
    NoLevelDialog::Parts parts;
    Node& back = *dialog.GetFrameParts().BackImage;
    Ui::Picture(back, "Trophy", "Home/achievement", {140, 140}, {0, 130});
    Text& tips = Ui::Label(back, "TipsText", "", 36, Palette::Ink(), {520, 170}, {0, -30});
    tips.SetBold(true);
    parts.TipsText = &tips;
    Button& go = Ui::RoundButton(back, "BtGo", "", {300, 100}, Palette::Action(), {0, -160});
    parts.GoText = go.GetNode().Find("Text")->GetComponent<Text>();
    parts.BtGo = &go;
    Button& close = Ui::RoundButton(back, "BtClose", "×", {88, 88}, Palette::Danger(), {256, 186});
    parts.BtClose = &close;
    parts.gameurl = DataManager::instance->Settings().GameUrl;
    dialog.SetParts(parts);
    dialog.Bind();
    return dialog;
}

QuitDialog& BuildQuitDialog(Node& canvas) {
    QuitDialog& dialog = Ui::Dialog<QuitDialog>(canvas, "QuitDialog", {600, 420});
    QuitDialog::Parts parts;
    Node& back = *dialog.GetFrameParts().BackImage;
    Ui::Label(back, "TextTitle", TextOf("quit_1", "¿Quieres salir del juego?"), 38, Palette::Ink(),
              {520, 140}, {0, 80})
        .SetBold(true);
    parts.BtYes = &Ui::RoundButton(back, "BtYes", TextOf("set_7", "Salir"), {240, 100}, Palette::Danger(),
                                   {-135, -110});
    parts.BtNo = &Ui::RoundButton(back, "BtNo", TextOf("quit_2", "Seguir"), {240, 100}, Palette::Action(),
                                  {135, -110});
    dialog.SetParts(parts);
    dialog.Bind();
    return dialog;
}

// The settings button in the top corner the avatar leaves free, and the settings dialog it opens.
void BuildSettings(Node& canvas, Node& home, StartManager& manager) {
    SettingHooks hooks;
    hooks.OpenQuitDialog = [&manager] { manager.DialogQuit().Show(); };
    SettingDialog& dialog = SettingsUi::BuildSettingDialog(canvas, SettingScene::Home, std::move(hooks));
    Image& face = Ui::Panel(home, "BtSetting", {96, 96}, Palette::Secondary(), 48, {-300, 570});
    Ui::Picture(face.GetNode(), "Icon", "Head/setting", {60, 60});
    face.GetNode().AddComponent<Button>().AddListener([&dialog] {
        AudioManager::PlayClick();
        dialog.Show();
        SdkManager::instance->LogEvent("login:click:setting");
    });
}

} // namespace

void BuildStartScene(Node& root) {
    // Made first: it starts the services, the player store and the language the texts come from.
    StartManager& manager = root.AddChild("StartManager").AddComponent<StartManager>();
    RequireWorld("Start");

    StartManager::Parts parts;
    Node& canvas = root.AddChild("Canvas");
    canvas.SetStretch(true);
    parts.Canvas = &canvas;
    Image& background = Ui::Picture(canvas, "Background", "Home/background", {720, 1280});
    background.SetPreserveAspect(false);
    background.GetNode().SetStretch(true);

    parts.ImgLogo = &Ui::Picture(canvas, "ImgLogo", "", {512, 512}, {0, 250});

    Node& home = canvas.AddChild("HomePart");
    home.SetStretch(true);
    parts.HomePart = &home;
    BuildTopBar(home, parts);
    BuildPlayArea(home, parts);
    BuildFeatureRow(home, parts);

    BuildLoading(canvas, parts);
    parts.FloatDialog = &TipsUi::BuildFloatTip(canvas);
    NoLevelDialog& noLevel = BuildNoLevelDialog(canvas);
    manager.SetDialogs(BuildQuitDialog(canvas), noLevel);
    RewardUi::BuildRewardDialog(canvas);
    BuildSettings(canvas, home, manager);
    parts.DialogNode = &DialogLayer::Build(canvas);

    manager.SetParts(parts);
    manager.BindButtons();
}

} // namespace Quenbrook
