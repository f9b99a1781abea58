/*
 * Checks wrapping, alignment, line spacing and best fit with a made-up font whose widths can be
 * worked out by hand. Text goes through ParseRichText into styled pieces and then through
 * LayoutText, which asks the FixedPitch measurer for sizes and returns positioned runs. Tests
 * adjust the fixture's params before calling Lay, and the expected pixels follow from the 200 x
 * 400 box and base size 20 set in the constructor.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

// Every character (code point) is half the font size wide; bold ones a full size.
class FixedPitch : public TextMeasurer {
public:
    int Width(const std::string& utf8, int pixelSize, bool bold) override {
        int count = 0;
        // Steps from lead byte to lead byte, so a two-byte character such as ñ counts once.
        for (size_t i = 0; i < utf8.size(); i += Utf8SequenceLength(static_cast<unsigned char>(utf8[i]))) {
            ++count;
        }
        // The halving rounds down: sizes 16 and 17 are both 8 pixels a character, which the
        // best-fit numbers depend on.
        return count * (bold ? pixelSize : pixelSize / 2);
    }
    FontMetrics Metrics(int pixelSize, bool) override {
        // At size 20 this gives 16, 4 and 20. The 16 is the distance from a line's top to its
        // baseline in the expectations below, and the last 20 is the line height.
        return {pixelSize * 8 / 10, pixelSize * 2 / 10, pixelSize};
    }
};

struct RenderTextLayout : ::testing::Test {
    FixedPitch measurer;
    TextLayoutParams params;

    RenderTextLayout() {
        params.box = {200, 400};
        params.baseSize = 20; // 10 pixels a character: 20 characters a line
        params.align = TextAlign::Left;
        params.verticalAlign = TextVerticalAlign::Top;
    }
    // Reads params at call time, so a test can change them between calls and lay out again.
    TextLayoutResult Lay(const std::string& text) {
        return LayoutText(ParseRichText(text, TextStyle{Color::White(), params.baseSize, false}), params,
                          measurer);
    }
    // Joins consecutive runs that share a baseline into one string. A blank line has no runs and
    // so does not appear here; lineCount has to be checked for those.
    static std::vector<std::string> Lines(const TextLayoutResult& r) {
        std::vector<std::string> lines;
        int baseline = -1;
        for (auto& run : r.runs) {
            if (run.baseline != baseline) {
                lines.emplace_back();
                baseline = run.baseline;
            }
            lines.back() += run.text;
        }
        return lines;
    }
};

TEST_F(RenderTextLayout, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
    // The first line takes 19 characters, 190 pixels; adding "jumps" would make 25 and overflow
    // the 200 pixel box.
    auto r = Lay("the quick brown fox jumps over the lazy dog");
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"the quick brown fox", "jumps over the lazy", "dog"}));
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_EQ(r.height, 60);
    EXPECT_TRUE(r.fits);

    params.wrap = false;
    r = Lay("the quick brown fox jumps");
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_EQ(r.width, 250);
    EXPECT_FALSE(r.fits);
}

TEST_F(RenderTextLayout, HardBreaksAlwaysBreakAndEmptyLinesKeepTheirHeight) {
    params.wrap = false;
    auto r = Lay("one\n\nthree");
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_EQ(r.height, 60);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[1].text, "three");
    // The blank line has no run but still takes its 20 pixels, so the baselines are two lines
    // apart.
    EXPECT_EQ(r.runs[1].baseline - r.runs[0].baseline, 40);
}

TEST_F(RenderTextLayout, CountsCharactersNotBytesAndSplitsOverlongWordsOnCharacterBoundaries) {
    auto r = Lay("¿qué tal? ñññññññññññññññññññññññññ");
    auto lines = Lines(r);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "¿qué tal?");
    EXPECT_EQ(r.runs[0].width, 90);
    // Twenty characters fill the 200 pixels. Counting bytes would have cut the word after ten.
    EXPECT_EQ(lines[1], "ññññññññññññññññññññ");
    EXPECT_EQ(lines[2], "ñññññ");
}

TEST_F(RenderTextLayout, AWordMadeOfSeveralStylesMovesAsOne) {
    // "Hola" is bold in part; the word wraps whole, with both of its runs on the second line.
    auto r = Lay("aaaaaaaaaaaaaaaaa <b>Ho</b>la");
    // The first word and the space take 180 pixels, and "Hola" needs 40 for its bold half plus 20
    // for the rest, so the word cannot stay on the first line.
    ASSERT_EQ(r.lineCount, 2);
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[1].text, "Ho");
    EXPECT_TRUE(r.runs[1].bold);
    EXPECT_EQ(r.runs[1].x, 0);
    EXPECT_EQ(r.runs[2].text, "la");
    EXPECT_EQ(r.runs[2].x, 40);
    EXPECT_EQ(r.runs[1].baseline, r.runs[2].baseline);
}

TEST_F(RenderTextLayout, AlignsLinesAndTheBlockInsideTheBox) {
    params.align = TextAlign::Right;
    params.verticalAlign = TextVerticalAlign::Bottom;
    auto r = Lay("abc\nabcdef");
    ASSERT_EQ(r.runs.size(), 2u);
    // The lines are 30 and 60 pixels wide, so right alignment starts them at 200 - 30 and 200 -
    // 60.
    EXPECT_EQ(r.runs[0].x, 170);
    EXPECT_EQ(r.runs[1].x, 140);
    EXPECT_EQ(r.runs[1].baseline, 400 - 20 + 16);

    params.align = TextAlign::Center;
    params.verticalAlign = TextVerticalAlign::Middle;
    r = Lay("abcd");
    EXPECT_EQ(r.runs[0].x, 80);
    // A 20 pixel block centred in 400 starts at 190, and its baseline is 16 lower.
    EXPECT_EQ(r.runs[0].baseline, 190 + 16);
}

TEST_F(RenderTextLayout, LineSpacingSpreadsLinesButNotTheLastLinesOwnHeight) {
    params.lineSpacing = 1.5f;
    auto r = Lay("a\nb\nc");
    EXPECT_EQ(r.height, 30 + 30 + 20);
    EXPECT_EQ(r.runs[2].baseline - r.runs[0].baseline, 60);
}

TEST_F(RenderTextLayout, BestFitShrinksToTheLargestSizeThatFitsAndNoFurtherThanTheMinimum) {
    params.bestFit = true;
    params.wrap = false;
    params.minBestFitSize = 4;
    auto r = Lay("abcdefghijklmnopqrstuvwxy"); // 25 characters in 200 pixels: 8 pixels each, size 17
    // Size 18 would need 9 pixels a character, 225 in all, so 17 is the largest that fits.
    EXPECT_EQ(r.fittedSize, 17);
    EXPECT_TRUE(r.fits);
    EXPECT_EQ(r.runs[0].pixelSize, 17);

    // Tagged sizes shrink in proportion to the base size.
    r = Lay("abcdefghij<size=40>klm</size>");
    EXPECT_TRUE(r.fits);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[1].pixelSize, r.runs[0].pixelSize * 2);

    // Short text keeps its size.
    r = Lay("abc");
    EXPECT_EQ(r.fittedSize, 20);

    // Text that cannot fit stops at the minimum.
    params.minBestFitSize = 10;
    // At the minimum of 10 this is still 1000 pixels on one unwrapped line.
    r = Lay(std::string(200, 'x'));
    EXPECT_EQ(r.fittedSize, 10);
    EXPECT_FALSE(r.fits);

    // With wrapping it is the height that runs out.
    params.wrap = true;
    params.box = {200, 40};
    params.minBestFitSize = 4;
    // At size 20 four words fit on a line, giving three lines and 60 pixels of height against the
    // 40 available.
    r = Lay("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll");
    EXPECT_TRUE(r.fits);
    EXPECT_LE(r.height, 40);
    EXPECT_LT(r.fittedSize, 20);

    // A word too long for the line shrinks rather than being cut, while the box has room.
    params.box = {200, 400};
    // These 34 characters need 340 pixels at size 20. One line requires at most 5 pixels a
    // character, so the size must drop to 11 or less.
    r = Lay("Supercalifragilisticexpialidocious");
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_TRUE(r.fits);
    EXPECT_LT(r.fittedSize, 20);
}

TEST_F(RenderTextLayout, PixelsPerUnitScalesTheFontAndTheBoxTogether) {
    params.pixelsPerUnit = 2.0f;
    params.box = {400, 800};
    // Font and box both double, giving 20 pixel characters in a 400 pixel line, so the breaks stay
    // where they were at scale 1.
    auto r = Lay("the quick brown fox jumps over the lazy dog");
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"the quick brown fox", "jumps over the lazy", "dog"}));
    EXPECT_EQ(r.runs[0].pixelSize, 40);
}

TEST_F(RenderTextLayout, EmptyTextLaysOutNothing) {
    auto r = Lay("");
    EXPECT_TRUE(r.runs.empty());
    EXPECT_EQ(r.height, 0);
}

} // namespace
} // namespace Quenbrook
