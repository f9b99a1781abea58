#include "game/ui/base/DialogBase.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/base/UiFactory.h"

namespace Quenbrook {
namespace {

class TestDialog : public DialogBase {};

struct DialogFixture : ::testing::Test {
    Engine engine{EngineSetup{}};
    Node* canvas = nullptr;
    TestDialog* dialog = nullptr;
    int behindClicks = 0;

    void SetUp() override {
        engine.Scenes().Register("T", [this](Node& root) {
            canvas = &root.AddChild("Canvas");
            canvas->SetStretch(true);
            Ui::RoundButton(*canvas, "BtBehind", "Detrás", {300, 100}, Color::White(), {0, 450})
                .AddListener([this] { ++behindClicks; });
            dialog = &Ui::Dialog<TestDialog>(*canvas, "TestDialog", {500, 400});
        });
        engine.Scenes().LoadScene("T");
        engine.Scenes().ApplyPendingLoad();
    }
    // Steps whole 60 fps frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(1.0f / 60.0f);
        }
    }
};

TEST_F(DialogFixture, PopsInAndReportsItselfShownOnceAfterItSettles) {
    int shown = 0;
    dialog->ShowPanelEvent([&] { ++shown; });
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FLOAT_EQ(dialog->GetFrameParts().PanelImage->Alpha(), 0.2f);
    EXPECT_FALSE(dialog->GetFrameParts().BackImage->ActiveSelf());

    Frames(6); // 0.1 s: the backdrop is halfway, the panel still hidden
    EXPECT_NEAR(dialog->GetFrameParts().PanelImage->Alpha(), 0.8f, 0.02f); // eased out
    EXPECT_FALSE(dialog->GetFrameParts().BackImage->ActiveSelf());
    Frames(2); // 0.133 s: the panel is on and growing
    EXPECT_TRUE(dialog->GetFrameParts().BackImage->ActiveSelf());
    EXPECT_LT(dialog->GetFrameParts().BackImage->LocalScale().x, 0.1f);
    Frames(4); // 0.2 s
    EXPECT_FLOAT_EQ(dialog->GetFrameParts().PanelImage->Alpha(), 1.0f);
    Frames(9); // 0.35 s: overshooting towards 1.01
    EXPECT_GT(dialog->GetFrameParts().BackImage->LocalScale().x, 0.9f);

    Frames(16); // 0.617 s
    EXPECT_EQ(shown, 0);
    Frames(2); // 0.65 s
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(dialog->GetFrameParts().BackImage->LocalScale().x, 1.0f);
    Frames(120);
    EXPECT_EQ(shown, 1);
}

TEST_F(DialogFixture, BackdropSwallowsTapsWhileOpenAndNothingIsCalledWithoutAShowEvent) {
    Node* behind = canvas->Find("BtBehind");
    Vec2 p = behind->WorldPosition();
    engine.Input().PointerDown(p);
    engine.Input().PointerUp(p);
    EXPECT_EQ(behindClicks, 1);

    dialog->ShowPanelEvent();
    Frames(60);
    engine.Input().PointerDown(p);
    engine.Input().PointerUp(p);
    EXPECT_EQ(behindClicks, 1);
    EXPECT_EQ(engine.Input().HitTest(p), dialog->GetFrameParts().PanelImage);

    dialog->Close();
    engine.Input().PointerDown(p);
    engine.Input().PointerUp(p);
    EXPECT_EQ(behindClicks, 2);
}

TEST_F(DialogFixture, SeveralDialogsOpenAtOnceWithTheLastOnTop) {
    TestDialog& second = Ui::Dialog<TestDialog>(*canvas, "SecondDialog", {300, 300});
    second.ShowPanelEvent();
    dialog->ShowPanelEvent();
    Frames(60);
    EXPECT_TRUE(second.IsOpen());
    EXPECT_EQ(engine.Input().HitTest({0, 0}), dialog->GetFrameParts().BackImage);
}

} // namespace
} // namespace Quenbrook
