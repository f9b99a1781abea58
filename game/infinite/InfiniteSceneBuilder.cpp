#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameStartup.h"
#include "game/foundation/RequireWorld.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/text/TextOf.h"
#include "game/infinite/InfiniteLooks.h"
#include "game/infinite/InfiniteManager.h"
#include "game/infinite/InfiniteModeScene.h"
#include "game/infinite/InfinitePanelsBuilder.h"
#include "game/infinite/InfiniteScene.h"
#include "game/infinite/InfiniteTime.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/SceneBackdrop.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/rewards/RewardDialogBuilders.h"
#include "game/ui/settings/SettingsBuilders.h"
#include "game/ui/tips/TipsFloatBuilder.h"

namespace Quenbrook {

namespace {

constexpr float kTimeBarY = 395.0f;
constexpr float kScoreY = 470.0f;
constexpr Vec2 kQuestionPosition{0.0f, 95.0f};
constexpr Vec2 kQuestionSize{640.0f, 440.0f};
constexpr float kAnswerY = -245.0f;
constexpr float kDropY = -430.0f;
// The marks and the flying diamonds draw above the boards; the panels and dialogs above them.
constexpr int kMarkSortOrder = 8;
constexpr int kFlySortOrder = 12;

void Backdrop(Node& canvas) {
    BuildSceneBackdrop(canvas, Palette::Background(), {640.0f, Color::Rgb(0x2A4C78, 0.7f), {200.0f, 360.0f}},
                       {540.0f, Color::Rgb(0x2A4C78, 0.5f), {-230.0f, -300.0f}});
}

// A pop in and settle, as the marks of the boards do.
void AddMarkClip(ClipPlayer& player, const std::string& clip) {
    player.AddClip(clip, 0.5f, [](Node& node, float t) {
        const float grow = t < 0.2f ? t / 0.2f * 1.25f : 1.25f - std::min((t - 0.2f) / 0.15f, 1.0f) * 0.25f;
        node.SetLocalScale(grow);
    });
}

InfiniteTime& BuildTimeBar(Node& canvas) {
    Node& bar = canvas.AddChild("InfiniteTime");
    bar.SetLocalPosition({0.0f, kTimeBarY});
    InfiniteTime& time = bar.AddComponent<InfiniteTime>();
    InfiniteTime::Parts parts;
    parts.HeartSprites = InfiniteLooks::kHeartSprites;
    for (int i = 0; i < InfiniteTime::kHearts; ++i) {
        Image& heart = Ui::Picture(bar, "HeartImage" + std::to_string(i), parts.HeartSprites[0],
                                   {64.0f, 64.0f}, {-300.0f + 62.0f * static_cast<float>(i), 0.0f});
        heart.SetRaycastTarget(false);
        parts.HeartImages.push_back(&heart);
    }
    Image& light =
        Ui::Picture(bar, "LightHeart", InfiniteLooks::kLightHeart, {76.0f, 76.0f}, {-300.0f, 0.0f});
    light.SetRaycastTarget(false);
    parts.LightHeart = &light.GetNode();

    Image& track = Ui::Panel(bar, "InfiniteTimeSlider", {440.0f, 38.0f}, Palette::BackgroundDeep(), 19.0f,
                             {90.0f, 0.0f});
    track.SetRaycastTarget(false);
    Image& fill = Ui::Panel(track.GetNode(), "Fill", {430.0f, 28.0f}, Palette::Gold(), 14.0f);
    fill.SetRaycastTarget(false);
    Slider& slider = track.GetNode().AddComponent<Slider>();
    slider.SetFill(&fill);
    slider.SetInteractable(false);
    parts.InfiniteTimeSlider = &slider;

    Image& head = Ui::Picture(bar, "TimeFullHead", "Props/time", {70.0f, 70.0f}, {330.0f, 0.0f});
    head.SetRaycastTarget(false);
    ClipPlayer& clip = head.GetNode().AddComponent<ClipPlayer>();
    clip.AddClip(InfiniteTime::kFullHeadClip, 0.4f, [](Node& node, float t) {
        node.SetLocalScale(1.0f + 0.3f * std::sin(std::min(t / 0.4f, 1.0f) * 3.14159f));
    });
    parts.TimeFullHead = &clip;
    Image& effect = Ui::Picture(bar, "FullHeadEffect", "Head/glow", {150.0f, 150.0f}, {330.0f, 0.0f});
    effect.SetRaycastTarget(false);
    parts.FullHeadEffect = &effect.GetNode();
    // The glow lies behind the clock's face.
    head.GetNode().SetAsLastSibling();
    time.SetParts(parts);
    return time;
}

struct QuestionParts {
    Node* part = nullptr;
    Text* text = nullptr;
    std::vector<Image*> diamonds;
};

QuestionParts BuildQuestionPart(Node& canvas) {
    QuestionParts out;
    Image& board =
        Ui::Panel(canvas, "QuestionPart", kQuestionSize, Palette::Panel(), 36.0f, kQuestionPosition);
    board.SetRaycastTarget(false);
    out.part = &board.GetNode();
    Ui::Panel(*out.part, "Edge", {kQuestionSize.x - 20.0f, kQuestionSize.y - 20.0f}, Palette::PanelEdge(),
              30.0f)
        .SetRaycastTarget(false);
    Ui::Panel(*out.part, "Face", {kQuestionSize.x - 36.0f, kQuestionSize.y - 36.0f}, Palette::Panel(), 26.0f)
        .SetRaycastTarget(false);
    out.text = &Ui::Label(*out.part, "QuestionText", "", 42, Palette::Ink(), {560.0f, 300.0f}, {0.0f, 30.0f});
    out.text->SetWrap(true);
    out.text->SetBestFit(true);
    out.text->SetBold(true);
    Node& row = out.part->AddChild("DiamondRow");
    row.SetLocalPosition({0.0f, -165.0f});
    for (int i = 0; i < InfiniteModeScene::kMostDiamonds - 1; ++i) {
        Image& diamond =
            Ui::Picture(row, "DiamondImage" + std::to_string(i), InfiniteLooks::kDiamondSprites[0],
                        {50.0f, 50.0f}, {-120.0f + 60.0f * static_cast<float>(i), 0.0f});
        diamond.SetRaycastTarget(false);
        out.diamonds.push_back(&diamond);
    }
    return out;
}

Button& AnswerButton(Node& part, const std::string& name, const std::string& label, float x, Image*& face) {
    Image& image = Ui::Picture(part, name, InfiniteLooks::kAnswerSprites[0], {300.0f, 140.0f}, {x, 0.0f});
    image.SetRaycastTarget(true);
    face = &image;
    Text& text = Ui::Label(image.GetNode(), "Text", label, 46, Palette::Light(), {270.0f, 110.0f});
    text.SetBold(true);
    text.SetOutline(Color::Rgb(0x000000, 0.3f), 2.0f);
    return image.GetNode().AddComponent<Button>();
}

ClipPlayer& Mark(Node& canvas, const std::string& name, const std::string& picture, const std::string& clip) {
    Image& image = Ui::Picture(canvas, name, picture, {150.0f, 150.0f},
                               {kQuestionPosition.x + 250.0f, kQuestionPosition.y + 170.0f});
    image.SetRaycastTarget(false);
    image.GetNode().SetSortOrder(kMarkSortOrder);
    ClipPlayer& player = image.GetNode().AddComponent<ClipPlayer>();
    AddMarkClip(player, clip);
    return player;
}

// One prop: a round button with its icon, an owned count in a badge and a price tag under it.
Button& DropButton(Node& bar, const std::string& name, const std::string& icon, float x, PropType kind,
                   Text*& count, Node*& badgeNode, Node*& price) {
    Image& face = Ui::Panel(bar, name, {150.0f, 150.0f}, Palette::Panel(), 75.0f, {x, 20.0f});
    Node& node = face.GetNode();
    Ui::Picture(node, "Icon", icon, {100.0f, 100.0f}).SetRaycastTarget(false);
    Image& badge = Ui::Panel(node, "CountBadge", {58.0f, 58.0f}, Palette::Danger(), 29.0f, {52.0f, 52.0f});
    badge.SetRaycastTarget(false);
    count = &Ui::Label(badge.GetNode(), "DropCount", "0", 30, Palette::Light(), {56.0f, 50.0f});
    count->SetBold(true);
    badgeNode = &badge.GetNode();
    Image& tag =
        Ui::Panel(node, "DropPrice", {130.0f, 50.0f}, Palette::BackgroundDeep(), 25.0f, {0.0f, -100.0f});
    tag.SetRaycastTarget(false);
    Ui::Picture(tag.GetNode(), "Diamond", "Head/diamond", {36.0f, 36.0f}, {-38.0f, 0.0f})
        .SetRaycastTarget(false);
    Ui::Label(tag.GetNode(), "Text", std::to_string(InfiniteManager::GetDropPrice(kind)), 28,
              Palette::Light(), {80.0f, 44.0f}, {16.0f, 0.0f})
        .SetBold(true);
    price = &tag.GetNode();
    return node.AddComponent<Button>();
}

void BuildSettings(Node& canvas, GameHead& head, InfiniteModeScene::Parts& parts) {
    SettingDialog& settings = SettingsUi::BuildSettingDialog(canvas, SettingScene::Infinite, SettingHooks{});
    head.SetOpenSettingAction([&settings] { settings.Show(); });
    parts.Setting = &settings;
}

} // namespace

void BuildInfiniteScene(Node& root) {
    // A game started straight from a fresh run (a test, the driver) finds the store it needs.
    StartGameServices();
    RequireWorld("Infinite");
    if (!InfiniteManager::instance) {
        Log::Write("[Infinite] the scene was built without the InfiniteManager");
        std::abort();
    }

    Node& canvas = root.AddChild("Canvas");
    canvas.SetStretch(true);
    Backdrop(canvas);
    InfiniteModeScene& scene = canvas.AddChild("InfiniteModeScene").AddComponent<InfiniteModeScene>();
    InfiniteModeScene::Parts parts;

    parts.ScoreText =
        &Ui::Label(canvas, "ScoreText", "0", 64, Palette::Gold(), {400.0f, 80.0f}, {0.0f, kScoreY});
    parts.ScoreText->SetBold(true);
    parts.ScoreText->SetOutline(Color::Rgb(0x000000, 0.35f), 3.0f);
    parts.Time = &BuildTimeBar(canvas);

    QuestionParts question = BuildQuestionPart(canvas);
    parts.QuestionPart = question.part;
    parts.QuestionText = question.text;
    parts.DiamondImages = question.diamonds;
    parts.DiamondSprites = InfiniteLooks::kDiamondSprites;

    Node& answers = canvas.AddChild("AnswerPart");
    answers.SetLocalPosition({0.0f, kAnswerY});
    parts.AnswerPart = &answers;
    parts.AnswerImages.resize(2);
    parts.AnswerTrueButton =
        &AnswerButton(answers, "AnswerTrueButton", TextOf("infinite_true"), -162.0f, parts.AnswerImages[0]);
    parts.AnswerFalseButton =
        &AnswerButton(answers, "AnswerFalseButton", TextOf("infinite_false"), 162.0f, parts.AnswerImages[1]);
    parts.AnswerSprites = InfiniteLooks::kAnswerSprites;
    parts.AnswerTrueObject = &Mark(canvas, "AnswerTrueObject", "Board/badge_right", "duihao");
    parts.AnswerFalseObject = &Mark(canvas, "AnswerFalseObject", "Board/badge_wrong", "cuohao");

    Node& drops = canvas.AddChild("DropPart");
    drops.SetLocalPosition({0.0f, kDropY});
    parts.DropPart = &drops;
    parts.DropCounts.resize(3);
    parts.DropPrices.resize(3);
    parts.DropCountBadges.resize(3);
    parts.DropAddTimeButton = &DropButton(drops, "DropAddTimeButton", "Props/time", -200.0f, PropType::Time,
                                          parts.DropCounts[0], parts.DropCountBadges[0], parts.DropPrices[0]);
    parts.DropHintButton = &DropButton(drops, "DropHintButton", "Props/hint", 0.0f, PropType::Hint,
                                       parts.DropCounts[1], parts.DropCountBadges[1], parts.DropPrices[1]);
    parts.DropPassLevelButton =
        &DropButton(drops, "DropPassLevelButton", "Infinite/skip", 200.0f, PropType::PassLevel,
                    parts.DropCounts[2], parts.DropCountBadges[2], parts.DropPrices[2]);

    GameHead& head = HeadUi::BuildGameHead(canvas);
    head.GetParts().TextLevel->GetNode().SetActive(false);
    parts.Head = &head;
    parts.DiamondFlyEnd = root.Find(GameHead::kDiamondIconPath);
    for (size_t i = 0; i < parts.DiamondImages.size(); ++i) {
        Image& fly = Ui::Picture(canvas, "FlyDiamond" + std::to_string(i), InfiniteLooks::kDiamondSprites[0],
                                 {50.0f, 50.0f});
        fly.SetRaycastTarget(false);
        fly.GetNode().SetSortOrder(kFlySortOrder);
        fly.GetNode().SetActive(false);
        parts.FlyDiamonds.push_back(&fly.GetNode());
    }

    parts.AddLifePanel = &InfiniteUi::BuildAddLifePanel(canvas);
    parts.AccountPanel = &InfiniteUi::BuildAccountPanel(canvas);
    RewardUi::BuildRewardDialog(canvas);
    RewardUi::BuildFreeDiamondDialog(canvas, root.Find(GameHead::kDiamondIconPath));
    RewardUi::BuildRewardVideoDialog(canvas);
    BuildSettings(canvas, head, parts);
    DialogLayer::Build(canvas);
    TipsUi::BuildFloatTip(canvas);
    scene.SetParts(parts);
}

} // namespace Quenbrook
