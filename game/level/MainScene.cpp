#include "game/level/MainScene.h"

#include <optional>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GameStartup.h"
#include "game/foundation/RequireWorld.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/level/MainManager.h"
#include "game/level/guide/GuideBuilder.h"
#include "game/level/props/NoPropDialog.h"
#include "game/level/props/PropBarBuilder.h"
#include "game/level/props/PropButtons.h"
#include "game/level/results/ResultDialogsBuilder.h"
#include "game/level/timer/TimeCount.h"
#include "game/level/timer/TimeCountBuilder.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/SceneBackdrop.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/BoardBuilders.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/boards/ShowImagePanel.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/SmallDialogBuilders.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/RightDiamond.h"
#include "game/ui/rewards/FreeDiamondDialog.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/rewards/RewardDialogBuilders.h"
#include "game/ui/seams/Features.h"
#include "game/ui/settings/BoardThemeLooks.h"
#include "game/ui/settings/SettingsBuilders.h"
#include "game/ui/settings/ThemeDialog.h"
#include "game/ui/tips/TipsFloatBuilder.h"

namespace Quenbrook {

namespace {

// The screen from the head down to the banner: the question board in a holder that fits it
// into the upper half, the answers under it, the prop bar above the banner.
constexpr Vec2 kQuestionHolderPosition{0.0f, 85.0f};
constexpr float kQuestionHolderScale = 0.9f;
constexpr Vec2 kAnswerBoardPosition{0.0f, -350.0f};
// The dial sits on the question board's top corner, below the head.
constexpr Vec2 kTimerPosition{-262.0f, 455.0f};
constexpr float kTimerScale = 0.75f;
constexpr int kBarSortOrder = 6;
constexpr Vec2 kFaithButtonPosition{270.0f, -460.0f};

void Backdrop(Node& canvas) {
    BuildSceneBackdrop(canvas, Palette::Background(), {620.0f, Color::Rgb(0x2A4C78, 0.7f), {-180.0f, 380.0f}},
                       {520.0f, Color::Rgb(0x2A4C78, 0.5f), {220.0f, -260.0f}});
}

Node& BuildFaithButton(Node& canvas, MainManager& main) {
    Image& face =
        Ui::Panel(canvas, "FaithButton", {112.0f, 112.0f}, Palette::Gold(), 56.0f, kFaithButtonPosition);
    face.GetNode().SetSortOrder(kBarSortOrder);
    Ui::Picture(face.GetNode(), "Icon", "Head/faith", {84.0f, 84.0f});
    Button& button = face.GetNode().AddComponent<Button>();
    button.AddListener([&main] {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
        main.OnClickFaithButton();
    });
    return face.GetNode();
}

std::optional<Vec2> HeadDiamondPoint(Node& root) {
    if (Node* icon = root.Find(GameHead::kDiamondIconPath)) {
        return icon->WorldPosition();
    }
    return std::nullopt;
}

// The settings (pause) dialog and the theme choices, opened from the head and the prop bar.
void BuildSettings(Node& canvas, GameHead& head, PropButtons& props, QuestionBoard& question,
                   AnswerBoard& answers) {
    ThemeDialog& theme = SettingsUi::BuildThemeDialog(canvas, SettingsUi::BoardThemeLooks());
    theme.SetRedraw([&question, &answers] {
        question.RefreshQuestionTheme();
        answers.RefreshAnswerShow();
    });
    theme.SetIsOrlamGame([&question] { return question.IsOrlamGame(); });
    auto openTheme = [&theme] { theme.InitThemeDialogShow(); };
    SettingHooks hooks;
    hooks.OpenTheme = openTheme;
    SettingDialog& settings = SettingsUi::BuildSettingDialog(canvas, SettingScene::Level, std::move(hooks));
    head.SetOpenSettingAction([&settings] { settings.Show(); });
    props.SetOpenTheme(openTheme);
}

} // namespace

void BuildMainScene(Node& root) {
    // A level started straight from a fresh run (a test, the driver) finds the store it needs.
    StartGameServices();
    RequireWorld("Main");

    Node& canvas = root.AddChild("Canvas");
    canvas.SetStretch(true);
    Backdrop(canvas);

    MainManager& main = canvas.AddChild("MainManager").AddComponent<MainManager>();

    QuestionBoard& question = BuildHeldQuestionBoard(canvas, kQuestionHolderPosition, kQuestionHolderScale);
    AnswerBoard& answers = BuildAnswerBoard(canvas, kAnswerBoardPosition);
    TimeCount& timer = BuildTimeCount(canvas, kTimerPosition);
    timer.GetNode().SetLocalScale(kTimerScale);
    PropButtons& props = PropUi::BuildPropButtons(canvas);
    GameHead& head = HeadUi::BuildGameHead(canvas);
    Node& faithButton = BuildFaithButton(canvas, main);
    // It stands at the end of the prop bar's row and enters with it, never over its captions.
    props.SlideWithBar(faithButton);
    RightDiamond& reward = HeadUi::BuildRightDiamond(canvas);
    ShowImagePanel& imagePanel = BuildShowImagePanel(canvas);
    question.SetShowImagePanel(imagePanel);
    NoPropDialog& noProp = PropUi::BuildNoPropDialog(canvas);
    RewardDialog& rewardDialog = RewardUi::BuildRewardDialog(canvas);
    FreeDiamondDialog& freeDiamond =
        RewardUi::BuildFreeDiamondDialog(canvas, root.Find(GameHead::kDiamondIconPath));
    RewardUi::BuildRewardVideoDialog(canvas);
    Node& dialogLayer = DialogLayer::Build(canvas);
    ResultUi::BuildResultDialogs(canvas, main);
    // Question pictures come through the content loader, which opens this panel when one must be
    // downloaded without a network.
    NetworkPanel& networkPanel = SmallDialogsUi::BuildNetworkPanel(dialogLayer);
    DataManager::instance->SetNetworkPrompt(networkPanel, networkPanel.GetNode().Life());
    question.SetLoadLevelImageAction(
        [](const std::string& name, Image& slot, std::function<void()> succ, std::function<void()> fail) {
            DataManager::instance->LoadLevelImage(name, slot, std::move(succ), std::move(fail));
        });
    TipsUi::BuildFloatTip(canvas);

    main.SetParts({&faithButton, &head, &timer, &question, &answers, &props, &noProp});

    BuildSettings(canvas, head, props, question, answers);
    // The faith panel opens from this button once it exists; until then it is the target of
    // the faith a right answer flies to.
    if (Button* button = faithButton.GetComponent<Button>()) {
        button->SetInteractable(main.CanOpenFaithPanel());
    }

    // A timeout is the question's verdict: no answer may be tapped after it.
    timer.SetWhenFail([&main, &answers] {
        answers.SetAllAnswerClock();
        main.WhenFail();
    });
    timer.SetIsGuide([&main] { return main.IsGuide(); });
    timer.SetInFaithPanel([&main] { return main.InFaithPanel(); });
    timer.SetRefreshDiamonds([&head] { head.Init(); });

    reward.SetFaithButton(&faithButton);
    reward.SetLevelFaithQuery([] {
        IDailyFaith* faith = RegisteredDailyFaith();
        return faith ? faith->LevelFaithNum() : std::nullopt;
    });
    reward.SetAddFaithAction([](int faith) {
        if (IDailyFaith* daily = RegisteredDailyFaith()) {
            daily->AddLevelFaith(faith);
        }
    });

    props.SetRefreshHead([&head] { head.Init(); });
    props.SetDiamondTarget([&root] { return HeadDiamondPoint(root); });
    props.SetOpenFreeDiamond([&freeDiamond] { freeDiamond.Show(); });
    if (Features::instance && Features::instance->HasCollection()) {
        props.SetOpenCollect([&dialogLayer] { Features::instance->OpenCollection(dialogLayer); });
    }
    props.SetOpenReward([&rewardDialog](int diamonds) {
        rewardDialog.Show("", {{static_cast<int>(PropType::Diamond), diamonds}}, false, {});
    });

    AnswerBoardActions actions;
    // The clock's verdict rule: the tap stops it for good, and its verdict is the question's only one.
    actions.Verdict = [&main, &timer](bool right) {
        if (!timer.ClaimVerdict()) {
            return;
        }
        if (right) {
            main.WhenRight();
        } else {
            main.WhenFail();
        }
    };
    actions.StopTimer = [&timer] { timer.StopForQuestion(); };
    actions.RightDiamondFlight = [&reward](Node& from, int) { reward.Show(from.WorldPosition()); };
    // The reward reads the faith of a right answer itself and flies it to the faith button.
    actions.AddFaith = [&reward](Node& from, int) { reward.ShowFaith(from.WorldPosition()); };
    actions.RefreshHead = [&head] { head.Init(); };
    actions.DailyPropAdd = [] {
        if (IDailyFaith* daily = RegisteredDailyFaith()) {
            daily->DailyPropAdd();
        }
    };
    actions.ShowNoPropDialog = [&noProp](PropType prop, std::function<void()> onVideoDone) {
        noProp.Show(prop, std::move(onVideoDone));
    };
    answers.SetActions(std::move(actions));

    GuideUi::BuildAndConnect(canvas, main, answers, props);
}

} // namespace Quenbrook
