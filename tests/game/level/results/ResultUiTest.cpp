#include "game/level/results/ResultUi.h"

#include <gtest/gtest.h>

namespace Quenbrook::Testing {
namespace {

TEST(ChapterRewardTip, TheCountTakesThePlaceOf20ElseOf10) {
    struct Case {
        const char* text;
        int count;
        const char* shown;
    };
    for (const Case& c : {
             Case{"¡Has ganado 20 diamantes!", 20, "¡Has ganado 20 diamantes!"},
             Case{"¡Has ganado 20 diamantes!", 35, "¡Has ganado 35 diamantes!"},
             Case{"20 + 20", 7, "7 + 7"},
             Case{"Win 10 gems, 10 more tomorrow", 35, "Win 35 gems, 35 more tomorrow"},
             // "20" wins: the "10" stays.
             Case{"20 now, 10 later", 35, "35 now, 10 later"},
             // A count that itself holds "20" is not replaced again.
             Case{"20 and 20", 200, "200 and 200"},
             Case{"You've earned diamonds!", 35, "You've earned diamonds!"},
             Case{"????", 20, "????"},
             Case{"", 20, ""},
         }) {
        EXPECT_EQ(ResultUi::ChapterRewardTip(c.text, c.count), c.shown) << c.text;
    }
}

} // namespace
} // namespace Quenbrook::Testing
