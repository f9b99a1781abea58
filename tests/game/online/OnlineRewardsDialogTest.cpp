#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/EventListener.h"
#include "game/online/OnlineRewardCtrl.h"
#include "game/online/OnlineRewardsBuilder.h"
#include "game/online/OnlineRewardsDialog.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/Palette.h"
#include "game/ui/head/GoldFly.h"
#include "tests/game/online/OnlineFixture.h"

namespace Quenbrook::Testing {
namespace {

struct OnlineRewardsDialogTest : OnlineFixture {
    int props = 0;

    // A scene of the given name whose dialog layer holds the dialog.
    void LoadScene(const std::string& name) {
        engine->Scenes().Register(name, [this](Node& root) {
            Node& canvas = root.AddChild("Canvas");
            OnlineUi::BuildOnlineRewardsDialog(DialogLayer::Build(canvas), online->TierCount());
        });
        engine->Scenes().LoadScene(name);
        engine->Scenes().ApplyPendingLoad();
        engine->Step(0.0f);
    }
    OnlineRewardsDialog& Dialog() { return *OnlineRewardsDialog::instance; }
    Node& Row(int i) { return Dialog().GetParts().AllOnlineRewards[static_cast<size_t>(i)]->GetNode(); }
    std::string TextAt(Node& row, const std::string& path) {
        return row.Find(path)->GetComponent<Text>()->GetText();
    }
    void OnProp(int, const EventParams&) { ++props; }
};

TEST(OnlineRewardCtrlTips, TheMinutesTakeThePlaceOfTheMark) {
    struct Case {
        const char* text;
        int seconds;
        const char* tips;
    };
    for (Case c :
         {Case{"Juega X minutos", 90, "Juega 1 minutos"}, Case{"Juega X minutos", 600, "Juega 10 minutos"},
          Case{"Play X minutes", 59, "Play 0 minutes"}, Case{"Sin marca", 120, "Sin marca"}}) {
        EXPECT_EQ(OnlineRewardCtrl::TimeTips(c.text, c.seconds), c.tips) << c.text << " " << c.seconds;
    }
    EXPECT_EQ(OnlineRewardsDialog::TimeTips("Tiempo de juego: ", 125), "Tiempo de juego: 2 min 5 s");
}

TEST_F(OnlineRewardsDialogTest, ItListsEveryTierAndCollectsTheReachedOne) {
    Start();
    SetDay(kToday, 59, {});
    online->StartAddOnlineTime();
    LoadScene("Start");
    Dialog().Show();
    Run(0.7f);
    ASSERT_EQ(Dialog().GetParts().AllOnlineRewards.size(), 3u);
    EXPECT_EQ(Dialog().GetParts().TitleText->GetText(), "Premios por jugar");
    EXPECT_EQ(Dialog().GetParts().CurrentTimeTipsText->GetText(), "Tiempo de juego: 0 min 59 s");

    Node& first = Row(0);
    Node& second = Row(1);
    Node& third = Row(2);
    EXPECT_EQ(TextAt(second, "TimeTipsText"), "Juega 1 minutos");
    EXPECT_EQ(TextAt(first, "Goods0/GoodsCount"), "x5");
    EXPECT_EQ(first.Find("Goods0")->GetComponent<Image>()->Picture(), "Head/diamond");
    EXPECT_FALSE(first.Find("Goods1")->ActiveSelf());
    EXPECT_EQ(second.Find("Goods0")->GetComponent<Image>()->Picture(), "Props/hint");
    // Spanish has the endless mode, so extra time is paid as extra time (without it, the time
    // would land as delete props and the row would show those).
    EXPECT_EQ(third.Find("Goods0")->GetComponent<Image>()->Picture(), "Props/time");
    EXPECT_EQ(TextAt(first, "CollectButton/CollectText"), "Recoger");

    // Not reached yet: a tap on the dim button does nothing.
    auto* firstCtrl = Dialog().GetParts().AllOnlineRewards[0];
    EXPECT_FALSE(firstCtrl->IsClick());
    EXPECT_EQ(first.Find("CollectButton")->GetComponent<Image>()->GetColor(), Palette::InkSoft());
    firstCtrl->OnCollectButtonClick();
    EXPECT_FALSE(online->GetOnlineRewardCollectState(0));

    Run(1.0f);
    EXPECT_EQ(Dialog().GetParts().CurrentTimeTipsText->GetText(), "Tiempo de juego: 1 min 0 s");
    EXPECT_TRUE(firstCtrl->IsClick());
    EXPECT_EQ(first.Find("CollectButton")->GetComponent<Image>()->GetColor(), Palette::Action());
    const int diamonds = data->Diamond();
    first.Find("CollectButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(data->Diamond(), diamonds + 5);
    EXPECT_TRUE(first.Find("OverObject")->ActiveSelf());
    EXPECT_FALSE(first.Find("CollectButton")->ActiveSelf());
    EXPECT_TRUE(Dialog().GetParts().DiamondFly->GetNode().ActiveSelf());
    Run(1.5f);
    EXPECT_EQ(Dialog().GetParts().TextCurDiamond->GetText(), std::to_string(diamonds + 5));
    EXPECT_EQ(Dialog().GetParts().CurrentTimeTipsText->GetText(), "Tiempo de juego: 1 min 1 s");
}

TEST_F(OnlineRewardsDialogTest, TheBackKeyClosesItAndItsRefreshStops) {
    Start();
    online->StartAddOnlineTime();
    LoadScene("Start");
    Dialog().Show();
    Run(2.0f);
    EXPECT_EQ(Dialog().GetParts().CurrentTimeTipsText->GetText(), "Tiempo de juego: 0 min 2 s");
    EXPECT_TRUE(DeliverBackKey(engine->Scenes().Roots()));
    EXPECT_FALSE(Dialog().IsOpen());
    // The count goes on; the closed dialog no longer follows it.
    const std::string shown = Dialog().GetParts().CurrentTimeTipsText->GetText();
    Run(3.0f);
    EXPECT_EQ(online->OnlineTime(), 5);
    EXPECT_EQ(Dialog().GetParts().CurrentTimeTipsText->GetText(), shown);
}

TEST_F(OnlineRewardsDialogTest, ClosingItInTheLevelSceneRedrawsTheBarThere) {
    Start();
    EnumEventSystem::RegisterEvent(EnumEvent::Prop,
                                   EventListener::Make(this, &OnlineRewardsDialogTest::OnProp));
    for (auto [scene, expected] : {std::pair{"Start", 0}, std::pair{"Main", 1}}) {
        props = 0;
        LoadScene(scene);
        Dialog().Show();
        Run(0.7f);
        Dialog().OnCloseButtonClick();
        EXPECT_FALSE(Dialog().IsOpen()) << scene;
        EXPECT_EQ(props, expected) << scene;
    }
}

} // namespace
} // namespace Quenbrook::Testing
