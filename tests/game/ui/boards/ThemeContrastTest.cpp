// Every background, answer-button and text-colour theme keeps the question and the answers
// readable: WCAG 2's contrast ratio of at least 4.5:1 between a text and the surface under it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/ui/boards/BoardPictures.h"
#include "game/ui/boards/BoardSurfaces.h"
#include "tests/game/ui/boards/BoardFixture.h"

namespace Quenbrook::Testing {
namespace {

constexpr double kMinContrast = 4.5;

// Undoes the sRGB encoding of a channel in the range 0 to 1. Dark values lie on a straight segment
// and the rest on a power curve, and luminance may only be summed from the linear results.
double Linear(float channel) {
    const double c = channel;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha plays no part, so a see-through
// text is judged as if it were solid.
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant and the ratio
    // at least 1. The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastFormula, MatchesTheReferenceValues) {
    EXPECT_NEAR(Contrast(Color::Black(), Color::White()), 21.0, 1e-9);
    // This grey lies just under the limit of 4.5, which shows that the formula is fine enough to
    // tell a near miss from a pass.
    EXPECT_NEAR(Contrast(Color::Rgb(0x777777), Color::White()), 4.48, 0.01);
    EXPECT_NEAR(Contrast(Color::Rgb(0x3DAA5C), Color::White()), 2.96, 0.01);
}

// A surface picture draws its face in the image's tint only when the face itself is white.
TEST(ThemeSurfaces, EverySurfacePictureHasAWhiteFaceSoItsTintIsWhatShows) {
    std::vector<std::string> names;
    for (auto list :
         {BoardPictures::BackSpr(), BoardPictures::QuesSpr(), BoardPictures::NormalSprites(),
          BoardPictures::BetweenSprites(), BoardPictures::RightSprites(), BoardPictures::WrongSprites()}) {
        names.insert(names.end(), list.begin(), list.end());
    }
    names.push_back(BoardPictures::Orlam_0_BackSpr);
    names.push_back(BoardPictures::Orlam_0_BackQuesSpr);
    // Finds the first rect with a six-digit fill, so the face has to come before any other such
    // rect in the file. The comparison below is case-sensitive and wants the white in capital
    // letters.
    const std::regex face(R"re(<rect[^>]*fill="(#[0-9A-Fa-f]{6})")re");
    for (const std::string& name : names) {
        // Reads the drawings from the source tree and not through the engine's assets, so the
        // build has to define the directory as a string literal.
        std::ifstream in(std::string(QUEN_SOURCE_DIR) + "/content/pictures/" + name + ".svg");
        ASSERT_TRUE(in) << name;
        std::stringstream svg;
        svg << in.rdbuf();
        // The match keeps iterators into this string, so it needs a name and must outlive the
        // match.
        const std::string text = svg.str();
        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, face)) << name;
        EXPECT_EQ(match[1].str(), "#FFFFFF") << name;
    }
}

struct ThemeContrastTest : BoardFixture {
    void SetUp() override {
        // The base SetUp picks between loaded and default settings while it creates the player
        // data; setting the flag after that call would change nothing.
        shippedSettings = true;
        BoardFixture::SetUp();
    }
    // The setters only store the choice. The two refresh calls repaint the boards, and without
    // them the colours of the previous combination would be measured.
    void UseThemes(int back, int button, int font) {
        data->SetThemeBackId(back);
        data->SetThemeButtonId(button);
        data->SetThemeFontId(font);
        question->RefreshQuestionTheme();
        answers->RefreshAnswerShow();
    }
    static void ExpectReadable(const Text& text, const Image& surface, const std::string& what) {
        // The image's tint counts as the surface colour, which holds only because the surface
        // pictures have white faces, as checked above. A failure does not stop the sweep, so one
        // run lists each unreadable combination with its ratio.
        const double ratio = Contrast(text.GetColor(), surface.GetColor());
        EXPECT_GE(ratio, kMinContrast) << what << ": " << ratio;
    }
};

TEST_F(ThemeContrastTest, TheQuestionAndTheAnswersReadInEveryCombinationOfThemes) {
    // The font loops here and in the next test stop at 3. A fourth font theme fails this line and
    // so cannot slip by unmeasured.
    ASSERT_EQ(data->Settings().ThemeFontTextColor.size(), 3u);
    const QuestionBoard::Parts& board = question->GetParts();
    for (bool orlam : {false, true}) {
        question->SetIsOrlamGame(orlam);
        for (int back = 0; back < BoardPictures::kBackThemeCount; ++back) {
            for (int button = 0; button < BoardPictures::kButtonThemeCount; ++button) {
                for (int font = 0; font < 3; ++font) {
                    const std::string combo = "back " + std::to_string(back) + ", button " +
                                              std::to_string(button) + ", font " + std::to_string(font) +
                                              (orlam ? ", variant look" : "");
                    // Runs after the variant flag is set, so its refresh also brings in the
                    // variant's surfaces. No question is shown, since the colours are set without
                    // one.
                    UseThemes(back, button, font);
                    ExpectReadable(*board.TextTips, *board.ImgBack, combo + ": text question");
                    ExpectReadable(*board.TextTips2, *board.TipsImage, combo + ": picture question");
                    ExpectReadable(*Answer(0).GetParts().TextAnswer, *Answer(0).GetParts().ImgSelf,
                                   combo + ": answer");
                }
            }
        }
    }
}

// The looks an answer takes once tapped: pressed, right, wrong, and the others stepping back.
TEST_F(ThemeContrastTest, AnAnswerStaysReadableThroughEveryLookOfItsVerdict) {
    for (int button = 0; button < BoardPictures::kButtonThemeCount; ++button) {
        for (int font = 0; font < 3; ++font) {
            const std::string combo = "button " + std::to_string(button) + ", font " + std::to_string(font);
            for (bool right : {true, false}) {
                // The background theme stays at 0, because an answer is read against its own
                // button and not against the board behind it.
                UseThemes(0, button, font);
                answers->Show(0.0f, 1, true);
                question->Show(0.0f, 1);
                Run(0.5f);
                AnswerItem& tapped = Answer(right ? 0 : 2);
                Tap(tapped.GetNode());
                // Stops the test if the button is not in its pressed look, since the ratio would
                // then be filed under the wrong name. The picture check after the flip does the
                // same.
                ASSERT_EQ(tapped.GetParts().ImgSelf->Picture(),
                          answers->GetAnswerButtonSprite(ButtonType::Between));
                ExpectReadable(*tapped.GetParts().TextAnswer, *tapped.GetParts().ImgSelf,
                               combo + ": pressed");
                // Half a second is past the flip, which has changed the picture by 0.3 s, and well
                // before the verdict at 1.65 s.
                Run(0.5f);
                ASSERT_EQ(tapped.GetParts().ImgSelf->Picture(),
                          answers->GetAnswerButtonSprite(right ? ButtonType::Right : ButtonType::Wrong));
                ExpectReadable(*tapped.GetParts().TextAnswer, *tapped.GetParts().ImgSelf,
                               combo + (right ? ": right" : ": wrong"));
                ExpectReadable(*Answer(1).GetParts().TextAnswer, *Answer(1).GetParts().ImgSelf,
                               combo + (right ? ": stepped back" : ": untouched"));
                // Together with the half second above this makes 2 s, so the verdict is over
                // before the next pass shows the question again.
                Run(1.5f);
            }
        }
    }
}

// The caption keeps its own light colour; the text question's outline is what it reads against.
TEST_F(ThemeContrastTest, TheQuestionCaptionReadsAgainstTheOutlineItIsDrawnWith) {
    const std::string tips = question->TipsText("¿Quién construyó el arca?");
    const std::vector<TextRun> runs = ParseRichText(tips, TextStyle{});
    // The first run is read below, and that needs a list that is not empty.
    ASSERT_FALSE(runs.empty());
    ASSERT_EQ(runs.front().text, "Pregunta:");
    EXPECT_EQ(runs.front().style.color, Color::Rgb(0xF6E965));
    const Text& label = *question->GetParts().TextTips;
    ASSERT_TRUE(label.HasOutline());
    // A thin outline would not separate the caption from the board, so the contrast with it counts
    // only from a width of 2 upwards.
    EXPECT_GE(label.OutlineWidth(), 2.0f);
    EXPECT_GE(Contrast(runs.front().style.color, label.OutlineColor()), kMinContrast);
}

} // namespace
} // namespace Quenbrook::Testing
