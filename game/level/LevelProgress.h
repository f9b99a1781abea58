#pragma once

namespace Quenbrook {

class DataManager;

// Moves the stored progress to the next level: CurrentLevel + 1, or, when the catalogue has no
// such level, the first level of the next chapter with WillEnterNext set (the level-complete
// summary then looks back at level 4 of the chapter just left).
void AdvanceLevel(DataManager& data);

} // namespace Quenbrook
