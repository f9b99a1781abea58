#include "game/challenge/play/ChallengeScene.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/play/ChallengeMainManager.h"
#include "game/challenge/play/ChallengeResultDialog.h"
#include "game/foundation/GameStartup.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/SceneBackdrop.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/BoardBuilders.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/boards/ShowImagePanel.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/settings/BoardThemeLooks.h"
#include "game/ui/settings/SettingsBuilders.h"
#include "game/ui/settings/ThemeDialog.h"
#include "game/ui/tips/TipsFloatBuilder.h"

namespace Quenbrook {

namespace {

constexpr Vec2 kQuestionHolderPosition{0.0f, -25.0f};
constexpr float kQuestionHolderScale = 0.8f;
constexpr Vec2 kAnswerBoardPosition{0.0f, -395.0f};
constexpr float kStripY = 475.0f;
constexpr Vec2 kPromptPosition{0.0f, -480.0f};

void Backdrop(Node& canvas) {
    BuildSceneBackdrop(canvas, Palette::BackgroundDeep(),
                       {640.0f, Color::Rgb(0x5A2A4C, 0.55f), {200.0f, 360.0f}},
                       {520.0f, Color::Rgb(0x2A4C78, 0.5f), {-220.0f, -300.0f}});
}

struct Strip {
    Text* TextTime = nullptr;
    Text* TextHeart = nullptr;
    Text* TextScore = nullptr;
    Node* ImageHeartBg = nullptr;
    Node* LeftHeart = nullptr;
    Node* RightHeart = nullptr;
    Node* ScorePanel = nullptr;
    Button* BtnTheme = nullptr;
};

// Under the head: the theme button, the countdown, and the panel of hearts and score.
Strip BuildStrip(Node& canvas) {
    Strip strip;
    Image& theme =
        Ui::Panel(canvas, "BtnTheme", {104.0f, 104.0f}, Palette::Secondary(), 52.0f, {-290.0f, kStripY});
    Ui::Picture(theme.GetNode(), "Icon", "Props/theme", {72.0f, 72.0f}).SetRaycastTarget(false);
    strip.BtnTheme = &theme.GetNode().AddComponent<Button>();

    Image& clock =
        Ui::Panel(canvas, "TimeBg", {190.0f, 84.0f}, Color::Rgb(0x2E2A5A), 42.0f, {-95.0f, kStripY});
    clock.SetRaycastTarget(false);
    strip.TextTime = &Ui::Label(clock.GetNode(), "TextTime", "", 46, Palette::Gold(), {180.0f, 70.0f});
    strip.TextTime->SetBold(true);

    Image& panel =
        Ui::Panel(canvas, "ImageScoreBg", {290.0f, 84.0f}, Color::Rgb(0x2E2A5A), 42.0f, {200.0f, kStripY});
    panel.SetRaycastTarget(false);
    strip.ScorePanel = &panel.GetNode();
    Image& heart =
        Ui::Picture(panel.GetNode(), "ImageHeartBg", "Challenge/heart", {64.0f, 64.0f}, {-100.0f, 0.0f});
    strip.ImageHeartBg = &heart.GetNode();
    strip.TextHeart = &Ui::Label(heart.GetNode(), "TextHeart", "", 30, Palette::Light(), {64.0f, 64.0f});
    strip.TextHeart->SetBold(true);
    strip.TextHeart->SetOutline(Color::Rgb(0x7A1E22), 2);
    strip.LeftHeart =
        &Ui::Picture(panel.GetNode(), "LeftHeart", "Challenge/heart_left", {32.0f, 64.0f}, {-50.0f, 3.0f})
             .GetNode();
    strip.RightHeart =
        &Ui::Picture(panel.GetNode(), "RightHeart", "Challenge/heart_right", {32.0f, 64.0f}, {-27.0f, 3.0f})
             .GetNode();
    // The halves sit where the heart is, so the break reads as the heart itself splitting.
    strip.LeftHeart->SetLocalPosition({-116.0f, 0.0f});
    strip.RightHeart->SetLocalPosition({-84.0f, 0.0f});
    strip.TextScore = &Ui::Label(panel.GetNode(), "TextScore", "score:0", 34, Palette::Light(),
                                 {190.0f, 64.0f}, {40.0f, 0.0f});
    strip.TextScore->SetBold(true);
    return strip;
}

struct Prompt {
    Button* Face = nullptr;
    Node* Glow = nullptr;
    Text* TextPrompt = nullptr;
    Node* TextPromptCost = nullptr;
    Node* Disabled = nullptr;
};

Prompt BuildPrompt(Node& canvas) {
    Prompt prompt;
    Image& face = Ui::Panel(canvas, "BtnPrompt", {128.0f, 128.0f}, Palette::Gold(), 64.0f, kPromptPosition);
    Node& node = face.GetNode();
    node.SetSortOrder(6);
    prompt.Glow =
        &Ui::Panel(node, "PromptBtnEft", {156.0f, 156.0f}, Color::Rgb(0xFFF2A8, 0.6f), 78.0f).GetNode();
    prompt.Glow->GetComponent<Image>()->SetRaycastTarget(false);
    Ui::Picture(node, "Icon", "Props/hint", {88.0f, 88.0f}).SetRaycastTarget(false);
    prompt.Disabled =
        &Ui::Panel(node, "PromptDisabledSprite", {128.0f, 128.0f}, Color::Rgb(0x1B2433, 0.6f), 64.0f)
             .GetNode();
    prompt.Disabled->GetComponent<Image>()->SetRaycastTarget(false);
    Image& badge = Ui::Panel(node, "PromptBadge", {96.0f, 44.0f}, Palette::Danger(), 22.0f, {70.0f, 50.0f});
    badge.SetRaycastTarget(false);
    prompt.TextPrompt =
        &Ui::Label(badge.GetNode(), "TextPrompt", "2/2", 28, Palette::Light(), {96.0f, 44.0f});
    prompt.TextPrompt->SetBold(true);
    Image& cost =
        Ui::Panel(node, "TextPromptCost", {120.0f, 44.0f}, Palette::Action(), 22.0f, {80.0f, 50.0f});
    cost.SetRaycastTarget(false);
    Ui::Picture(cost.GetNode(), "Diamond", "Head/diamond", {30.0f, 30.0f}, {-34.0f, 0.0f})
        .SetRaycastTarget(false);
    Ui::Label(cost.GetNode(), "Text", std::to_string(ChallengeManager::PROMPT_COST_INIT), 28,
              Palette::Light(), {70.0f, 44.0f}, {16.0f, 0.0f})
        .SetBold(true);
    prompt.TextPromptCost = &cost.GetNode();
    prompt.Face = &node.AddComponent<Button>();
    return prompt;
}

ChallengeResultDialog& BuildResultDialog(Node& canvas) {
    ChallengeResultDialog& dialog =
        Ui::Dialog<ChallengeResultDialog>(canvas, "ChallengeResultDialog", {600, 640});
    Node& back = *dialog.GetFrameParts().BackImage;
    Ui::Label(back, "TextTitle", "¡Reto terminado!", 48, Palette::Gold(), {540, 70}, {0, 240}).SetBold(true);
    ChallengeResultDialog::Parts parts;
    parts.TextScore = &Ui::Label(back, "TextScore", "", 52, Palette::Light(), {540, 70}, {0, 140});
    parts.TextScore->SetBold(true);
    parts.TextRank = &Ui::Label(back, "TextRank", "", 38, Palette::Light(), {540, 56}, {0, 55});
    parts.TextRight = &Ui::Label(back, "TextRight", "", 38, Color::Rgb(0x8FE3A0), {540, 56}, {0, -15});
    parts.TextWrong = &Ui::Label(back, "TextWrong", "", 38, Color::Rgb(0xFF9A9E), {540, 56}, {0, -85});
    parts.BtClose = &Ui::RoundButton(back, "BtClose", "Continuar", {320, 110}, Palette::Action(), {0, -220});
    dialog.SetParts(parts);
    dialog.Bind();
    return dialog;
}

} // namespace

void BuildChallengeScene(Node& root) {
    StartGameServices();
    Node& canvas = root.AddChild("Canvas");
    canvas.SetStretch(true);
    Backdrop(canvas);

    ChallengeMainManager& main = canvas.AddChild("ChallengeMainManager").AddComponent<ChallengeMainManager>();

    QuestionBoard& question = BuildHeldQuestionBoard(canvas, kQuestionHolderPosition, kQuestionHolderScale);
    AnswerBoard& answers = BuildAnswerBoard(canvas, kAnswerBoardPosition);
    Strip strip = BuildStrip(canvas);
    Prompt prompt = BuildPrompt(canvas);
    Text& fly = Ui::Label(canvas, "TextFlyScore", "+" + std::to_string(ChallengeManager::SCORE_INIT), 52,
                          Palette::Gold(), {160, 70});
    fly.SetBold(true);
    fly.SetOutline(Color::Rgb(0x5A3A00), 3);
    fly.GetNode().SetSortOrder(8);
    GameHead& head = HeadUi::BuildGameHead(canvas);
    ShowImagePanel& imagePanel = BuildShowImagePanel(canvas);
    question.SetShowImagePanel(imagePanel);

    Image& warning = Ui::Panel(canvas, "ImageWarning", {}, Color::Rgb(0xE5484D, 0.35f));
    warning.GetNode().SetStretch(true);
    warning.GetNode().SetSortOrder(9);
    warning.SetRaycastTarget(false);

    ThemeDialog& theme = SettingsUi::BuildThemeDialog(canvas, SettingsUi::BoardThemeLooks());
    theme.SetRedraw([&main] { main.RefteshSceneThemeShow(); });
    theme.SetIsOrlamGame([&question] { return question.IsOrlamGame(); });
    ChallengeResultDialog& result = BuildResultDialog(canvas);
    DialogLayer::Build(canvas);
    TipsUi::BuildFloatTip(canvas);

    main.SetParts({strip.TextHeart,
                   strip.ImageHeartBg,
                   strip.LeftHeart,
                   strip.RightHeart,
                   strip.TextTime,
                   strip.TextScore,
                   &fly,
                   strip.ScorePanel,
                   strip.BtnTheme,
                   prompt.Face,
                   prompt.Glow,
                   prompt.TextPrompt,
                   prompt.TextPromptCost,
                   prompt.Disabled,
                   &warning.GetNode(),
                   &result,
                   &theme,
                   &question,
                   &answers,
                   &head});
    strip.BtnTheme->AddListener([&main] { main.OnClickBtnTheme(); });
    prompt.Face->AddListener([&main] { main.OnClickProp(); });

    auto current = [](int) -> const LevelItem* {
        ChallengeManager* challenge = ChallengeManager::instance;
        return challenge && challenge->HasLevelData() ? &challenge->GetLevelData() : nullptr;
    };
    question.SetQuestionSource(current);
    answers.SetQuestionSource(current);

    AnswerBoardActions actions;
    actions.PaysRightAnswer = false;
    actions.IsBusy = [&main] { return main.IsWaiting(); };
    actions.AtTap = [&main](bool right) {
        main.DisablePrompt();
        if (right) {
            ChallengeManager::instance->WhenRight();
        } else {
            ChallengeManager::instance->WhenFail();
        }
    };
    actions.AtFlipMiddle = [&main](Node& button, bool right) {
        if (right) {
            main.ShowScoreAnimation(button.WorldPosition());
        } else {
            main.HeartBroken();
        }
    };
    actions.Verdict = [&main](bool right) { main.WhenResult(right); };
    actions.RefreshHead = [&head] { head.Init(); };
    answers.SetActions(std::move(actions));

    head.SetChallengeHooks(
        {[] { return true; }, [&main] { return main.IsWaiting(); }, [&main] { main.FinishLevel(); }});
}

} // namespace Quenbrook
