#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

TEST(RichText, StripsTheTagsItUnderstandsAndKeepsEverythingElse) {
    struct Case {
        const char* rich;
        const char* plain;
    };
    const Case cases[] = {
        {"<b>Quenbrook</b> <color=#F2B233>Trivia</color>", "Quenbrook Trivia"},
        {"<size=40><color=#FF0000>¡Hola</color>!</size>", "¡Hola!"},
        {"<color=#11223344>translúcido</color>", "translúcido"},
        {"2 < 3 y 5 > 4", "2 < 3 y 5 > 4"},
        {"<i>no es nuestra</i>", "<i>no es nuestra</i>"},
        {"<color=rojo>mal</color>", "<color=rojo>mal</color>"},
        {"sin abrir</b>", "sin abrir</b>"},
        {"<b>sin cerrar", "sin cerrar"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripRichText(c.rich), c.plain) << c.rich;
    }
}

TEST(RichText, RunsCarryNestedStylesAndLineBreaks) {
    TextStyle base{Color::White(), 30, false};
    auto runs = ParseRichText("a<size=50>b<b>c</b></size>\n<color=#00FF00>d</color>", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (TextRun{"a", base}));
    EXPECT_EQ(runs[1].style.size, 50);
    EXPECT_FALSE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[2].style.size, 50);
    EXPECT_EQ(runs[3].text, "\n");
    EXPECT_EQ(runs[4].style.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(runs[4].style.size, 30);
}

} // namespace
} // namespace Quenbrook
