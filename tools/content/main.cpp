// quenbrook-content: checks the shipped content before it goes out.
//
//   quenbrook-content validate [DIR]
//
// DIR defaults to the shipped content folder. Faults go to standard error, one a
// line; standard output gives the counts of the challenge content, then always ends with the
// counts of the level list that was read.

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/daily/DailyContentCheck.h"
#include "game/faith/FaithContentCheck.h"
#include "game/foundation/content/ContentValidator.h"
#include "game/profile/ProfileContentCheck.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

namespace {

int Usage() {
    fmt::print(stderr, "usage: quenbrook-content validate [DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Quenbrook;
    if (argc < 2 || argc > 3 || std::string(argv[1]) != "validate") {
        return Usage();
    }
    std::filesystem::path dir = argc == 3 ? std::filesystem::path(argv[2]) : AssetStore::DefaultShippedDir();
    ContentValidator validator(dir);
    validator.AddCheck(CheckFaithContent);
    validator.AddCheck(CheckDailyContent);
    validator.AddCheck(CheckProfileContent);
    ContentReport report = validator.Validate();
    for (const std::string& fault : report.faults) {
        fmt::print(stderr, "{}\n", fault);
    }
    const ChallengeCounts& challenge = report.challenge;
    fmt::print("challenge={} level1={} level2={} level3={} level4={} names={}\n", challenge.questions,
               challenge.tiers[0], challenge.tiers[1], challenge.tiers[2], challenge.tiers[3],
               challenge.names);
    fmt::print("chapters={} questions={} pictures={} online={} infinite={}\n", report.counts.chapters,
               report.counts.questions, report.counts.pictures, report.onlineTiers, report.infinite);
    return report.Ok() ? 0 : 1;
}
