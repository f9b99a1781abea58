/*
 * Passes each result of a level on to the dialog that presents it, through pointers checked once
 * on construction.
 */
#include "game/level/results/LevelResultDialogs.h"

#include "game/foundation/DataManager.h"
#include "game/level/LevelProgress.h"
#include "game/level/results/ChapterRewardDialog.h"
#include "game/level/results/FailDialog.h"
#include "game/level/results/LevelCompleteDialog.h"
#include "game/level/results/RecoveryDialog.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

LevelResultDialogs::LevelResultDialogs(Parts parts) : m_parts(parts) {
    RequireParts("LevelResultDialogs", {{"FailDialog", m_parts.Fail},
                                        {"RecoveryDialog", m_parts.Recovery},
                                        {"LevelCompleteDialog", m_parts.LevelComplete},
                                        {"ChapterRewardDialog", m_parts.ChapterReward}});
}

void LevelResultDialogs::ShowFail(int nType) {
    m_parts.Fail->Show(nType);
}

void LevelResultDialogs::ShowRecovery() {
    m_parts.Recovery->Show();
}

void LevelResultDialogs::ShowLevelComplete() {
    // The stored level is read as an argument, before Show with bNext set advances the progress;
    // read any later, it would no longer be the level just finished.
    m_parts.LevelComplete->Show(true, StoredLevel(*DataManager::instance));
}

void LevelResultDialogs::ShowChapterReward() {
    // No level is handed over: the reward dialog records it itself and opens the summary later
    // through its own callback.
    m_parts.ChapterReward->Show();
}

} // namespace Quenbrook
