#pragma once

#include <string>

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// The daily task chain's part of the save game. Every write is saved at once and handed to the
// cloud save under the same key; the keys are the save game's format and never change.
namespace TaskValues {

using enum SaveMode;

// The local date (midnight) on which the current gift cycle began.
inline const StoredValue<std::string> GiftCycle{"Task_GiftCycle", "", SaveAndMirror};
// Read unclamped: TaskManager checks a damaged value itself and says so.
inline const StoredValue<int> CurrentGiftLevel{"Task_CurrentGiftLevel", 0, SaveAndMirror};
// 0 no gift level yet, 1 a level reached and its gift not opened, 2 this cycle's gift opened.
inline const StoredValue<int> CurrentGiftStatus{"Task_CurrentGiftStatus", 0, SaveAndMirror, {0, 2}};
inline const StoredValue<int> CurrentStar{"Task_CurrentStar", 0, SaveAndMirror, kCount};
// The gift level of an unopened gift carried over from an earlier cycle; 0 none.
inline const StoredValue<int> WillGotGiftLevel{"Task_WillGotGiftLevel", 0, SaveAndMirror, {0, 5}};
// 0 after a cycle reset, read as the first task.
inline const StoredValue<int> CurrentTaskID{"Task_CurrentTaskID", 101, SaveAndMirror};
inline const StoredValue<int> CurrentTaskData{"Task_CurrentTaskData", 0, SaveAndMirror, kCount};
// The questions the current task has counted: ";chapter_level_order" each.
inline const StoredValue<std::string> CurrentTaskDataContent{"Task_CurrentTaskDataContent", "",
                                                             SaveAndMirror};
// "ID_Cost_Status;" for each tier of the current task, in order.
inline const StoredValue<std::string> CurrentTaskStatus{"Task_CurrentTaskStatus", "", SaveAndMirror};
inline const StoredValue<int> CurrentExtraID{"Task_CurrentExtraID", 0, SaveAndMirror, kCount};
inline const StoredValue<int> CurrentExtraData{"Task_CurrentExtraData", 0, SaveAndMirror, kCount};
inline const StoredValue<int> CurrentExtraStatus{"Task_CurrentExtraStatus", 0, SaveAndMirror, {0, 2}};

} // namespace TaskValues
} // namespace Quenbrook
