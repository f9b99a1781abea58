#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/level/props/NoPropDialog.h"
#include "game/level/props/PropButtons.h"
#include "game/ui/seams/OnlineRewardSource.h"
#include "game/ui/tips/TipsFloatDialog.h"
#include "tests/game/level/LevelSceneFixture.h"

namespace Quenbrook::Testing {
namespace {

// Online rewards whose first tier, at five minutes, has been reached and collected.
struct CollectedOnlineRewards : IOnlineRewardSource {
    int played = 0;
    bool LastRewardCollected() const override { return false; }
    bool CurrentCanReward() const override { return false; }
    int OnlineTime() const override { return played; }
    std::vector<int> RewardTimes() const override { return {300, 600}; }
    std::vector<OnlineRewardGoods> Collect() override { return {}; }
};

// A tap in the level scene that can do nothing says why in the scene's floating tip.
struct PlayerTipsTest : LevelSceneFixture {
    CollectedOnlineRewards* online = nullptr;

    void SetUp() override {
        LevelSceneFixture::SetUp();
        auto owned = std::make_unique<CollectedOnlineRewards>();
        online = owned.get();
        features->SetOnlineRewards(std::move(owned));
    }
    TipsFloatDialog& Tip() { return *Find("Canvas/FloatDialog")->GetComponent<TipsFloatDialog>(); }
    NoPropDialog& NoProp() { return *Find("Canvas/NoPropDialog")->GetComponent<NoPropDialog>(); }
    // A player with no props, no diamonds and at most VIDEOS free videos left today for each prop
    // (the day's count only goes down).
    void Broke(int videos) {
        data->SetPropHint(0);
        data->SetPropDeleteAnswer(0);
        data->SetDiamond(0);
        for (PropType prop : {PropType::Hint, PropType::Delete}) {
            while (data->GetDropAdCount(prop) > videos) {
                data->MinusDropAdCount(prop);
            }
        }
        EnumEventSystem::SendEvent(EnumEvent::Prop);
    }
    void NoVideo() { Network().SetReady(AdFormat::Rewarded, false); }
};

TEST_F(PlayerTipsTest, ATapThatCanDoNothingFloatsATipInSpanishEveryTime) {
    struct Case {
        const char* what;
        std::function<void(PlayerTipsTest&)> arrange;
        const char* tap;
        const char* tip;
    };
    const Case cases[] = {
        {"the no-prop dialog's video when none is ready",
         [](PlayerTipsTest& t) {
             t.Broke(3);
             t.NoVideo();
             t.Tap("Canvas/PropButtons/BtPropHint");
             t.Run(0.7f);
             ASSERT_TRUE(t.NoProp().IsOpen());
         },
         "Canvas/NoPropDialog/BackImage/BtVideo", "No hay ningún vídeo ahora. Prueba más tarde"},
        {"a hint that cannot be paid, with no video left", [](PlayerTipsTest& t) { t.Broke(0); },
         "Canvas/PropButtons/BtPropHint", "Te faltan diamantes y hoy no quedan vídeos"},
        {"a delete that cannot be paid, with no video left", [](PlayerTipsTest& t) { t.Broke(0); },
         "Canvas/PropButtons/BtPropDelete", "Te faltan diamantes y hoy no quedan vídeos"},
        {"the free diamonds' video when none is ready",
         [](PlayerTipsTest& t) {
             t.data->SetIsShowVideoDialog(true);
             t.NoVideo();
         },
         "Canvas/PropButtons/BtAd", "No hay ningún vídeo ahora. Prueba más tarde"},
        {"the online reward already collected", [](PlayerTipsTest& t) { t.online->played = 320; },
         "Canvas/PropButtons/BtOnline", "Ya has recogido esta recompensa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        WaitForQuestion();
        Run(1.0f); // the prop bar has slid in
        c.arrange(*this);
        for (int time = 0; time < 2; ++time) {
            Tap(c.tap);
            ASSERT_TRUE(Tip().IsFloating()) << time;
            EXPECT_EQ(Tip().GetParts().TipText->GetText(), c.tip);
            // The tip floats over everything of the scene, dialogs included.
            EXPECT_EQ(&Tip().GetNode(), Find("Canvas")->ChildrenInDrawOrder().back());
            Run(TipsFloatDialog::kRiseDelay + TipsFloatDialog::kRiseTime + 0.1f);
            EXPECT_FALSE(Tip().GetNode().ActiveSelf());
        }
    }
}

// Before the first tier nothing was taken: the button's countdown says what there is to say.
TEST_F(PlayerTipsTest, TheOnlineRewardBeforeItsFirstTierFloatsNothing) {
    online->played = 100;
    Load();
    Run(2.0f);
    Tap("Canvas/PropButtons/BtOnline");
    EXPECT_FALSE(Tip().IsFloating());
}

TEST(PlayerTips, OnlyTheOwnerOfTheSinkRemovesIt) {
    std::vector<std::string> heard;
    int first = 0, second = 0;
    PlayerTips::SetSink(&first, [&](const std::string& text) { heard.push_back("first " + text); });
    PlayerTips::SetSink(&second, [&](const std::string& text) { heard.push_back("second " + text); });
    PlayerTips::ClearSink(&first); // an old scene going after the new one was built
    PlayerTips::Float("tips_x");
    PlayerTips::ClearSink(&second);
    PlayerTips::Float("tips_y"); // nobody to tell: logged only
    EXPECT_EQ(heard, std::vector<std::string>{"second tips_x"});
}

} // namespace
} // namespace Quenbrook::Testing
