#include "game/level/results/ResultDialogsBuilder.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/level/MainManager.h"
#include "game/level/results/ChapterRewardDialog.h"
#include "game/level/results/FailDialog.h"
#include "game/level/results/LevelCompleteDialog.h"
#include "game/level/results/LevelResultDialogs.h"
#include "game/level/results/RecoveryDialog.h"
#include "game/level/results/ResultUi.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook::ResultUi {

namespace {

// Above the tutorial's mask and the no-prop dialog: a result ends whatever was on screen.
constexpr int kResultSortOrder = 40;
constexpr Vec2 kButtonSize{360.0f, 104.0f};

void RefreshHead() {
    if (GameHead::instance) {
        GameHead::instance->Init();
    }
}

// The dialog's object, held inactive: a backdrop that takes every tap, and the framed panel.
Node& Frame(Node& canvas, const std::string& name, Vec2 panelSize, Node*& back) {
    Node& node = canvas.AddChild(name);
    node.SetStretch(true);
    node.SetSortOrder(kResultSortOrder);
    Ui::Panel(node, "PanelImage", {}, Palette::Backdrop()).GetNode().SetStretch(true);
    back = &Ui::Panel(node, "BackImage", panelSize, Palette::Panel(), 36).GetNode();
    node.SetActive(false);
    return node;
}

Node& Title(Node& parent, const std::string& text, Vec2 position, Color color = Palette::Gold()) {
    Image& ribbon = Ui::Panel(parent, "ImgTitle", {460.0f, 100.0f}, color, 50.0f, position);
    ribbon.SetRaycastTarget(false);
    Text& label = Ui::Label(ribbon.GetNode(), "Text", text, 44, Palette::Light(), {430.0f, 90.0f});
    label.SetBold(true);
    label.SetBestFit(true);
    label.SetOutline(Color::Rgb(0x000000, 0.25f), 2.0f);
    return ribbon.GetNode();
}

Button& Action(Node& parent, const std::string& name, const std::string& label, Color color, Vec2 position,
               Vec2 size = kButtonSize) {
    Button& button = Ui::RoundButton(parent, name, label, size, color, position);
    if (Text* text = button.GetNode().Find("Text")->GetComponent<Text>()) {
        text->SetBestFit(true);
    }
    return button;
}

// The diamond count the dialogs show, with its icon.
Text& DiamondCount(Node& parent, const std::string& textName, Vec2 position, Node*& icon) {
    Image& pill =
        Ui::Panel(parent, "DiamondCount", {200.0f, 64.0f}, Palette::BackgroundDeep(), 32.0f, position);
    pill.SetRaycastTarget(false);
    icon = &Ui::Picture(pill.GetNode(), "Diamond", "Head/diamond", {52.0f, 52.0f}, {-66.0f, 0.0f}).GetNode();
    Text& text =
        Ui::Label(pill.GetNode(), textName, "0", 34, Palette::Light(), {120.0f, 56.0f}, {24.0f, 0.0f});
    text.SetBold(true);
    return text;
}

// A video button: the play mark on the left, the label moved aside for it.
void VideoIcon(Button& button) {
    Node& node = button.GetNode();
    Ui::Picture(node, "Video", "Props/video", {56.0f, 56.0f}, {-128.0f, 0.0f}).SetRaycastTarget(false);
    if (Node* label = node.Find("Text")) {
        label->SetLocalPosition({32.0f, 0.0f});
        label->SetSize({250.0f, label->Size().y});
    }
}

// The glow that lights up behind a button once it has come in.
Node& Shine(Node& parent, Vec2 position) {
    Image& shine = Ui::Picture(parent, "Particle", "Results/shine", {520.0f, 190.0f}, position);
    shine.SetPreserveAspect(false);
    shine.SetRaycastTarget(false);
    shine.GetNode().SetActive(false);
    return shine.GetNode();
}

FailDialog& BuildFail(Node& canvas) {
    Node* back = nullptr;
    Node& node = Frame(canvas, "FailDialog", {600.0f, 620.0f}, back);
    FailDialog& dialog = node.AddComponent<FailDialog>();
    FailDialog::Parts parts;
    parts.ImgTitle = &Title(*back, TextOf("fail_1"), {0.0f, 250.0f}, Palette::Danger());
    Ui::Picture(*back, "Icon", "Results/miss", {150.0f, 150.0f}, {0.0f, 110.0f}).SetRaycastTarget(false);
    parts.BtSkip = &Action(*back, "BtSkip", TextOf("skip"), Palette::Secondary(), {0.0f, -20.0f});
    VideoIcon(*parts.BtSkip);
    parts.BtRetry = &Action(*back, "BtRetry", TextOf("fail_2"), Palette::Action(), {0.0f, -140.0f});
    parts.BtQuit =
        &Action(*back, "BtQuit", TextOf("fail_3"), Palette::InkSoft(), {0.0f, -250.0f}, {260.0f, 80.0f});
    parts.BtSkip->AddListener([&dialog] { dialog.OnClickBtSkip(); });
    parts.BtRetry->AddListener([&dialog] { dialog.OnClickBtRetry(); });
    parts.BtQuit->AddListener([&dialog] { dialog.OnClickBtQuit(); });
    dialog.SetParts(parts);
    return dialog;
}

RecoveryDialog& BuildRecovery(Node& canvas) {
    Node* back = nullptr;
    Node& node = Frame(canvas, "RecoveryDialog", {600.0f, 640.0f}, back);
    RecoveryDialog& dialog = node.AddComponent<RecoveryDialog>();
    RecoveryDialog::Parts parts;
    for (int k = 0; k < 10; ++k) {
        parts.NumArray[static_cast<size_t>(k)] = "Timer/digit_" + std::to_string(k);
    }
    Title(*back, TextOf("recover_1"), {0.0f, 260.0f});
    Node& container = back->AddChild("Container");
    container.SetLocalPosition({0.0f, 70.0f});
    container.SetSize({240.0f, 240.0f});
    parts.Container = &container;
    Ui::Picture(container, "Dial", "Timer/dial", {240.0f, 240.0f}).SetRaycastTarget(false);
    Image& ring = Ui::Picture(container, "ImgLoading", "Timer/ring", {240.0f, 240.0f});
    ring.SetFillMethod(FillMethod::Radial360);
    ring.SetRaycastTarget(false);
    parts.ImgLoading = &ring;
    parts.ImgOne = &Ui::Picture(container, "ImgOne", parts.NumArray[6], {70.0f, 110.0f});
    parts.ImgOne->SetRaycastTarget(false);
    parts.BtRecover = &Action(*back, "BtRecover", TextOf("recover_2"), Palette::Action(), {0.0f, -130.0f});
    VideoIcon(*parts.BtRecover);
    parts.BtNo =
        &Action(*back, "BtNo", TextOf("complete_7"), Palette::InkSoft(), {0.0f, -245.0f}, {260.0f, 80.0f});
    parts.BtRecover->AddListener([&dialog] { dialog.OnClickBtRecover(); });
    parts.BtNo->AddListener([&dialog] { dialog.OnClickBtNo(); });
    dialog.SetParts(parts);
    return dialog;
}

LevelCompleteDialog& BuildLevelComplete(Node& canvas) {
    Node* back = nullptr;
    Node& node = Frame(canvas, "LevelCompleteDialog", {640.0f, 1000.0f}, back);
    LevelCompleteDialog& dialog = node.AddComponent<LevelCompleteDialog>();
    LevelCompleteDialog::Parts parts;
    parts.TextDiamond = &DiamondCount(*back, "TextDiamond", {200.0f, 440.0f}, parts.HeadDiamond);
    parts.ImgTitle = &Title(*back, TextOf("complete_1"), {0.0f, 350.0f});

    Image& board =
        Ui::Panel(*back, "ImgBoard", {560.0f, 280.0f}, Palette::PanelEdge(), 28.0f, {0.0f, 160.0f});
    board.SetRaycastTarget(false);
    parts.ImgBoard = &board.GetNode();
    Ui::Label(board.GetNode(), "TextTitle", TextOf("complete_4"), 30, Palette::InkSoft(), {500.0f, 44.0f},
              {0.0f, 105.0f})
        .SetBold(true);
    for (int k = 0; k < 3; ++k) {
        float y = 45.0f - 70.0f * static_cast<float>(k);
        Image& row = Ui::Panel(board.GetNode(), "Answer" + std::to_string(k), {520.0f, 60.0f},
                               Palette::Panel(), 30.0f, {0.0f, y});
        row.SetRaycastTarget(false);
        Ui::Panel(row.GetNode(), "Badge", {44.0f, 44.0f}, Palette::Action(), 22.0f, {-232.0f, 0.0f})
            .SetRaycastTarget(false);
        Text& text =
            Ui::Label(row.GetNode(), "TextAnswer", "", 28, Palette::Ink(), {440.0f, 54.0f}, {20.0f, 0.0f});
        text.SetBestFit(true);
        parts.TextAnswers[static_cast<size_t>(k)] = &text;
    }

    // The picture: a frame with four quarters over it, each piece one finished level and one
    // quarter of the chapter's picture.
    Image& pic =
        Ui::Panel(*back, "ImgPic", {300.0f, 300.0f}, Palette::BackgroundDeep(), 20.0f, {0.0f, -170.0f});
    pic.SetRaycastTarget(false);
    parts.ImgPic = &pic.GetNode();
    Ui::Picture(pic.GetNode(), "Outline", "Results/puzzle_empty", {280.0f, 280.0f}).SetRaycastTarget(false);
    const Vec2 quarters[4] = {{-70.0f, 70.0f}, {70.0f, 70.0f}, {-70.0f, -70.0f}, {70.0f, -70.0f}};
    for (int k = 0; k < 4; ++k) {
        Image& piece = Ui::Picture(pic.GetNode(), "Piece" + std::to_string(k),
                                   LevelCompleteDialog::PlainPiece(k), {140.0f, 140.0f}, quarters[k]);
        piece.SetRaycastTarget(false);
        piece.SetPreserveAspect(false); // the quarters tile the frame whatever the picture's shape
        piece.GetNode().SetActive(false);
        parts.Pieces[static_cast<size_t>(k)] = &piece.GetNode();
    }

    parts.Particle = &Shine(*back, {0.0f, -400.0f});
    parts.BtNext = &Action(*back, "BtNext", TextOf("complete_2"), Palette::Action(), {0.0f, -400.0f});
    parts.BtVideo =
        &Action(*back, "BtVideo", "+50", Palette::Secondary(), {210.0f, -400.0f}, {180.0f, 96.0f});
    parts.BtVideo->GetNode().SetActive(false);
    parts.BtNext->AddListener([&dialog] { dialog.OnClickBtNext(); });
    parts.BtVideo->AddListener([&dialog] { dialog.OnClickBtVideo(); });

    GoldFly& fly = HeadUi::BuildGoldFly(node, "GoldFly");
    fly.GetNode().SetActive(false);
    dialog.SetGoldFly(fly);
    parts.VideoDiamond = &parts.BtVideo->GetNode();
    dialog.SetRefreshHead(RefreshHead);
    dialog.SetParts(parts);
    return dialog;
}

ChapterRewardDialog& BuildChapterReward(Node& canvas) {
    Node* back = nullptr;
    Node& node = Frame(canvas, "ChapterRewardDialog", {620.0f, 760.0f}, back);
    ChapterRewardDialog& dialog = node.AddComponent<ChapterRewardDialog>();
    ChapterRewardDialog::Parts parts;
    parts.TextCurDiamond = &DiamondCount(*back, "TextCurDiamond", {190.0f, 330.0f}, parts.ShopDiamond);

    // The turning light goes behind the title ribbon: its rays reach past the ribbon's edge.
    Node& group = back->AddChild("DiamondGroup");
    group.SetLocalPosition({0.0f, 40.0f});
    group.SetSize({400.0f, 300.0f});
    parts.DiamondGroup = &group;
    Image& light = Ui::Picture(group, "Light", "Results/light", {300.0f, 300.0f}, {0.0f, 20.0f});
    light.SetRaycastTarget(false);
    parts.Light = &light.GetNode();
    parts.ImgDiamond =
        &Ui::Picture(group, "ImgDiamond", "Head/diamond", {130.0f, 130.0f}, {0.0f, 20.0f}).GetNode();
    // Clear of the video button's shine below it.
    Text& tips = Ui::Label(group, "TipsText", "", 34, Palette::Ink(), {540.0f, 60.0f}, {0.0f, -115.0f});
    tips.SetBold(true);
    tips.SetBestFit(true);
    parts.TipsText = &tips;
    parts.ImgTitle = &Title(*back, TextOf("complete_6"), {0.0f, 240.0f});

    parts.Particle = &Shine(*back, {0.0f, -200.0f});
    parts.BtVideo = &Action(*back, "BtVideo", TextOf("complete_8"), Palette::Action(), {0.0f, -200.0f});
    VideoIcon(*parts.BtVideo);
    parts.BtNo =
        &Action(*back, "BtNo", TextOf("complete_7"), Palette::InkSoft(), {0.0f, -310.0f}, {260.0f, 80.0f});
    parts.BtVideo->AddListener([&dialog] { dialog.OnClickBtVideo(); });
    parts.BtNo->AddListener([&dialog] { dialog.OnClickBtNo(); });

    GoldFly& fly = HeadUi::BuildGoldFly(node, "GoldFly");
    fly.GetNode().SetActive(false);
    dialog.SetGoldFly(fly);
    dialog.SetRefreshHead(RefreshHead);
    dialog.SetParts(parts);
    return dialog;
}

} // namespace

void BuildResultDialogs(Node& canvas, MainManager& main) {
    FailDialog& fail = BuildFail(canvas);
    RecoveryDialog& recovery = BuildRecovery(canvas);
    LevelCompleteDialog& complete = BuildLevelComplete(canvas);
    ChapterRewardDialog& reward = BuildChapterReward(canvas);
    recovery.SetShowFail([&fail](int nType) { fail.Show(nType); });
    reward.SetShowLevelComplete([&complete](LevelRef finished) { complete.Show(false, finished); });
    complete.SetCountChapter([] {
        if (IDailyFaith* daily = RegisteredDailyFaith()) {
            daily->DailyChapterAdd();
        }
    });

    LevelResultDialogs& results = canvas.AddChild("LevelResultDialogs")
                                      .AddComponent<LevelResultDialogs>(
                                          LevelResultDialogs::Parts{&fail, &recovery, &complete, &reward});
    main.SetResults(&results);
}

} // namespace Quenbrook::ResultUi
