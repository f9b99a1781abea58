#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

// One question of a level. Answer[0] is the right answer.
struct LevelItem {
    int ID = 0;
    int Chapter = 0;
    int Level = 0;
    int Order = 0;
    std::string Tips;
    std::vector<std::string> Answer;
    int Diamond = 0;
    // Picture name below LevelImages/, or empty for a text-only question.
    std::string ImageTips;
    // The Bible passage the fact was checked against; the collection's review shows it under the
    // right answer.
    std::string Ref;
};

// A level list in play order: ascending chapter, then level, then order.
struct LevelConfig {
    std::vector<LevelItem> LevelList;
};

} // namespace Quenbrook
