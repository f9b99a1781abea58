#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

TEST(Widgets, AScrollViewScrollsByDragWithinItsContentAndNotWhenSwitchedOff) {
    SceneManager scenes;
    UiInput input(scenes);
    Node& view = scenes.SceneRoot().AddChild("Scroll");
    view.SetSize({400, 400});
    view.AddComponent<Image>();
    Node& content = view.AddChild("Content");
    content.SetSize({400, 1000});
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.SetContent(&content);
    EXPECT_FLOAT_EQ(content.LocalPosition().y, -300); // top edges aligned

    auto drag = [&](float dy) {
        input.PointerDown({0, 0});
        for (int i = 1; i <= 10; ++i) {
            input.PointerMove({0, dy * i / 10});
        }
        input.PointerUp({0, dy});
    };
    drag(250);
    EXPECT_FLOAT_EQ(scroll.Offset(), 250);
    drag(1000);
    EXPECT_FLOAT_EQ(scroll.Offset(), 600); // no further than the content's end
    drag(-2000);
    EXPECT_FLOAT_EQ(scroll.Offset(), 0);
    scroll.SetScrollingEnabled(false);
    drag(250);
    EXPECT_FLOAT_EQ(scroll.Offset(), 0);

    // Content outside the view is not hit.
    Node& row = content.AddChild("Row");
    row.SetLocalPosition({0, -450});
    row.SetSize({400, 100});
    row.AddComponent<Image>();
    EXPECT_EQ(input.HitTest({0, -750}), nullptr);
    scroll.SetOffset(600); // scrolled into view
    EXPECT_EQ(input.HitTest({0, -150}), &row);
}

TEST(Widgets, ASliderFollowsThePointerAndAnInputFieldReportsTheEndOfAnEdit) {
    SceneManager scenes;
    UiInput input(scenes);
    Node& bar = scenes.SceneRoot().AddChild("Slider");
    bar.SetSize({200, 40});
    bar.AddComponent<Image>();
    Node& fill = bar.AddChild("Fill");
    auto& slider = bar.AddComponent<Slider>();
    slider.SetFill(&fill.AddComponent<Image>());
    slider.SetRange(0, 10);
    input.PointerDown({50, 0});
    input.PointerUp({50, 0});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    EXPECT_FLOAT_EQ(fill.GetComponent<Image>()->FillAmount(), 0.75f);

    Node& fieldNode = scenes.SceneRoot().AddChild("InputName");
    fieldNode.SetLocalPosition({0, 300});
    fieldNode.SetSize({300, 60});
    fieldNode.AddComponent<Image>();
    auto& field = fieldNode.AddComponent<InputField>();
    field.SetCharacterLimit(5);
    std::string ended;
    field.OnEndEdit([&](const std::string& v) { ended = v; });
    input.PointerDown({0, 300});
    input.PointerUp({0, 300});
    ASSERT_TRUE(field.IsFocused());
    field.InsertText("Ñandú");
    field.InsertText("s");
    EXPECT_EQ(field.Value(), "Ñandú"); // five letters, not five bytes
    field.Backspace();
    EXPECT_EQ(field.Value(), "Ñand");
    input.PointerDown({0, -300}); // a tap elsewhere ends the edit
    EXPECT_EQ(ended, "Ñand");
    EXPECT_FALSE(field.IsFocused());
}

} // namespace
} // namespace Quenbrook
