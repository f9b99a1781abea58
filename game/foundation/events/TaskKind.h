#pragma once

namespace Quenbrook {

// What a TaskDone event reports; the first parameter of every TaskDone. A task's id is
// its kind: the normal chain runs 101..105 (NormalEnd means it has ended), the extra
// task is one of 201..204.
enum class TaskKind : int {
    NormalStart = 101,
    NormalFinishLevel = 102,
    NormalContinueRight = 103,
    NormalCollectDiamond = 104,
    NormalUseProp = 105,
    NormalEnd = 106,
    ExtraStart = 201,
    ExtraSpendDiamond = 202,
    ExtraWatchVideo = 203,
    ExtraShareFacebook = 204,
    ExtraEnd = 205,
};

} // namespace Quenbrook
