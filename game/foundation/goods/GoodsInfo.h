#pragma once

namespace Quenbrook {

// One entry of a reward list: which goods (a PropType id) and how many.
struct GoodsInfo {
    int GoodsId = 0;
    int GoodsNum = 0;
    // Carried with the record as the reward lists give it; nothing reads it.
    int GoodsExtraNum = 0;
};

} // namespace Quenbrook
