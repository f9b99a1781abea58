#pragma once

#include "engine/scene/Component.h"
#include "game/level/LevelSeams.h"

namespace Quenbrook {

class ChapterRewardDialog;
class FailDialog;
class LevelCompleteDialog;
class RecoveryDialog;

// The level scene's result flow: the fail, recovery, level-complete and chapter-reward dialogs.
// A component of the scene, so it lives exactly as long as the dialogs it opens.
class LevelResultDialogs : public Component, public ILevelResults {
public:
    struct Parts {
        FailDialog* Fail = nullptr;
        RecoveryDialog* Recovery = nullptr;
        LevelCompleteDialog* LevelComplete = nullptr;
        ChapterRewardDialog* ChapterReward = nullptr;
    };

    // Every part is required: a missing one is a fault of the scene's builder.
    explicit LevelResultDialogs(Parts parts);

    void ShowFail(int nType) override;
    void ShowRecovery() override;
    void ShowLevelComplete() override;
    void ShowChapterReward() override;

private:
    Parts m_parts;
};

} // namespace Quenbrook
