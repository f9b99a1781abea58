#include "game/foundation/content/QuestionRules.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

TEST(QuestionRules, NormalisedTextIgnoresCaseAccentsAndPunctuation) {
    const std::pair<const char*, const char*> cases[] = {
        {"¿Quién   fue ÉL?", "quien fue el"},
        {"Ñandú, Über, Çà", "nandu uber ca"},
        {"Jose\xCC\x81", "jose"}, // an accent written as a combining mark
        {"«Hola», dijo\xE2\x80\x94no\xE2\x80\xA6", "hola dijo no"},
        {"Rut 1:16-17 (RV)", "rut 1 16 17 rv"},
        {" ¡! ", ""},
        {"a\xFF"
         "b",
         "a b"}, // not UTF-8: parts words, never breaks the check
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(QuestionRules::NormalisedText(text), expected) << text;
    }
    EXPECT_EQ(QuestionRules::CharacterCount("Noé"), 3u);
    EXPECT_EQ(QuestionRules::CharacterCount("Jerusalén"), QuestionRules::CharacterCount("Jerusalen"));
}

} // namespace
} // namespace Quenbrook
