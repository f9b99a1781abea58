#pragma once

#include <memory>
#include <span>
#include <string>

#include "game/foundation/content/LevelItem.h"

namespace Quenbrook {

// A level list from a pack, checked by what play needs: the record fields and their types, 2 to 4
// answers, chapters from 1 of four levels of three questions, unique IDs in play order, picture names
// that are one safe name part. The editorial rules of the shipped content do not apply here.
// Null with error naming the first fault.
std::shared_ptr<const LevelConfig> ReadPlayableLevelList(std::span<const uint8_t> json,
                                                         const std::string& file, std::string& error);

} // namespace Quenbrook
