#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

struct HitFixture : ::testing::Test {
    SceneManager scenes;
    UiInput input{scenes};
    int clicks = 0;

    Node& MakeButton(Node& parent, const char* name, Vec2 pos) {
        Node& n = parent.AddChild(name);
        n.SetLocalPosition(pos);
        n.SetSize({200, 80});
        n.AddComponent<Image>();
        n.AddComponent<Button>().AddListener([this] { ++clicks; });
        n.AddChild("Label").SetSize({200, 80}); // no graphic: the tap falls through to the button
        return n;
    }
    void Tap(Vec2 p) {
        input.PointerDown(p);
        input.PointerUp(p);
    }
};

TEST_F(HitFixture, BackdropOfAnOpenDialogSwallowsTapsMeantForWhatIsBehind) {
    Node& canvas = scenes.SceneRoot().AddChild("Canvas");
    canvas.SetStretch(true);
    Node& play = MakeButton(canvas, "BtPlay", {0, 0});
    Node& dialog = canvas.AddChild("Dialog");
    dialog.SetStretch(true);
    Node& backdrop = dialog.AddChild("PanelImage");
    backdrop.SetStretch(true);
    backdrop.AddComponent<Image>();
    MakeButton(dialog, "BtClose", {0, -300});
    dialog.SetActive(false);

    EXPECT_EQ(UiInput::ClickReceiver(input.HitTest({0, 0})), &play);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    dialog.SetActive(true);
    EXPECT_EQ(input.HitTest({0, 0}), &backdrop);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    Tap({0, -300}); // the dialog's own button lies above the backdrop
    EXPECT_EQ(clicks, 2);

    // Sort order beats sibling order: the play button drawn on top takes the tap again.
    play.SetSortOrder(10);
    Tap({0, 0});
    EXPECT_EQ(clicks, 3);
}

TEST_F(HitFixture, ATapNeedsTheReleaseOnTheSameInteractableControl) {
    Node& canvas = scenes.SceneRoot().AddChild("Canvas");
    Node& a = MakeButton(canvas, "A", {0, 0});
    MakeButton(canvas, "B", {0, 200});
    input.PointerDown({0, 0});
    input.PointerUp({0, 200}); // slid off onto another button
    EXPECT_EQ(clicks, 0);
    a.GetComponent<Button>()->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    a.GetComponent<Button>()->SetInteractable(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Quenbrook
