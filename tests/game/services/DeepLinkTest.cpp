// The deep-link reader over links as anyone outside could write them.
#include "game/services/DeepLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quenbrook {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// `refused` and `hasReferrer` are separate answers: a link with no usable referrer is accepted
// with both false, while a refused row expects no referrer either. `what` is printed when a row
// fails.
struct LinkCase {
    const char* what;
    std::string link;
    bool refused;
    bool hasReferrer;
    Fields fields;
};

TEST(DeepLink, ReadsOrRefusesEachLink) {
    // The filler alone is kMaxDeepLinkBytes long, so the prefix pushes the link over the limit.
    // The rest is well formed, which leaves its length as the reason for refusal.
    const std::string longLink = "https://a/?referrer=x%3D" + std::string(kMaxDeepLinkBytes, 'y');
    const std::vector<LinkCase> cases = {
        {"two pairs",
         "https://quenbrook.example/?referrer=utm_source%3Dads%26utm_medium%3Dcpc",
         false,
         true,
         {{"utm_source", "ads"}, {"utm_medium", "cpc"}}},
        {"no query", "https://quenbrook.example/s/qb", false, false, {}},
        {"empty query", "https://quenbrook.example/?", false, false, {}},
        {"no referrer", "https://quenbrook.example/?utm_source=ads", false, false, {}},
        {"nothing after referrer", "https://quenbrook.example/?referrer=", false, false, {}},
        {"only a longer name", "https://quenbrook.example/?noreferrer=a%3Db", false, false, {}},
        {"referrer after another parameter", "http://x/?a=1&referrer=k%3Dv", false, true, {{"k", "v"}}},
        {"the rest of the query joins in",
         "http://x/?referrer=k%3Dv&more=2",
         false,
         true,
         {{"k", "v"}, {"more", "2"}}},
        {"fragment left out", "http://x/?referrer=k%3Dv#top", false, true, {{"k", "v"}}},
        {"own scheme, any case", "QuenBrook://open?referrer=k%3Dv", false, true, {{"k", "v"}}},
        {"skipped pieces",
         "http://x/?referrer=plain%26%3Dnoname%26uid%3Dspoof%26k%3D1%26k%3D2%26e%3D",
         false,
         true,
         {{"k", "1"}, {"e", ""}}},
        {"value keeps its equals signs", "http://x/?referrer=k%3Da%3Db", false, true, {{"k", "a=b"}}},
        {"UTF-8 value", "http://x/?referrer=city%3DM%C3%A1laga", false, true, {{"city", "M\xC3\xA1laga"}}},
        {"over 8 KiB", longLink, true, false, {}},
        {"relative", "/index.html?referrer=k%3Dv", true, false, {}},
        {"other scheme", "javascript://x/?referrer=k%3Dv", true, false, {}},
        {"scheme alone", "https://", true, false, {}},
        {"bad escape", "http://x/?referrer=k%3D%ZZ", true, false, {}},
        {"trailing percent", "http://x/?referrer=k%3Dv%", true, false, {}},
        {"short escape at the end", "http://x/?referrer=k%3Dv%4", true, false, {}},
        {"decoded control character", "http://x/?referrer=k%3Da%0Ab", true, false, {}},
        {"decoded DEL", "http://x/?referrer=k%3D%7F", true, false, {}},
        {"decoded bad UTF-8", "http://x/?referrer=k%3D%C3%28", true, false, {}},
        {"decoded overlong form", "http://x/?referrer=k%3D%E0%80%AF", true, false, {}},
        {"decoded surrogate", "http://x/?referrer=k%3D%ED%A0%80", true, false, {}},
        {"raw control character", "http://x/\n?referrer=k%3Dv", true, false, {}},
    };
    for (const LinkCase& c : cases) {
        const DeepLinkParse parse = ParseDeepLink(c.link);
        EXPECT_EQ(!parse.refusal.empty(), c.refused) << c.what;
        // This one is an assert because the fields are read through the optional below. A mismatch
        // ends the whole test, so later rows do not run.
        ASSERT_EQ(parse.referrer.has_value(), c.hasReferrer) << c.what;
        if (parse.referrer) {
            // The comparison covers order and repeats: for k=1 followed by k=2 the row expects the
            // single pair k, 1.
            EXPECT_EQ(parse.referrer->fields, c.fields) << c.what;
        }
    }
}

TEST(DeepLink, KeepsTheDecodedTextAndAtMostSixtyFourFields) {
    std::string encoded;
    // Seventy pairs, six more than are kept. Their separators are escaped, so they belong to the
    // referrer value and split it only after decoding; the first pair has none in front.
    for (int i = 0; i < 70; ++i) {
        encoded += (i ? "%26f" : "f") + std::to_string(i) + "%3Dv";
    }
    const DeepLinkParse parse = ParseDeepLink("https://x/?referrer=" + encoded);
    ASSERT_TRUE(parse.referrer);
    ASSERT_EQ(parse.referrer->fields.size(), kMaxDeepLinkFields);
    // Names count from f0, so 64 kept fields end at f63: the first ones stay and the surplus at
    // the end is dropped.
    EXPECT_EQ(parse.referrer->fields.back().first, "f63");
    // paramStr holds the referrer after decoding, with plain & and = signs.
    EXPECT_TRUE(parse.referrer->paramStr.starts_with("f0=v&f1=v&"));
}

TEST(DeepLink, AQuoteIsShortAndCannotBreakALogLine) {
    EXPECT_EQ(QuoteDeepLink(std::string(500, 'a')).size(), kDeepLinkQuoteBytes);
    // The newline, the escape character and both bytes of the accented letter each become one
    // question mark. The printable "[31m" stays, harmless without its escape character.
    EXPECT_EQ(QuoteDeepLink("a\nb\x1b[31m\xC3\xA1"), "a?b?[31m??");
}

} // namespace
} // namespace Quenbrook
