#include "game/challenge/play/ChallengeResultDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/rank/RankLineText.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void ChallengeResultDialog::SetParts(const Parts& parts) {
    RequireParts("ChallengeResultDialog", {{"TextScore", parts.TextScore},
                                           {"TextRank", parts.TextRank},
                                           {"TextRight", parts.TextRight},
                                           {"TextWrong", parts.TextWrong},
                                           {"BtClose", parts.BtClose}});
    m_parts = parts;
}

void ChallengeResultDialog::Bind() {
    m_parts.BtClose->AddListener([this] { OnClickClose(); });
}

std::string ChallengeResultDialog::RankLine() {
    ChallengeManager& challenge = *ChallengeManager::instance;
    // The round may have outlived its window: the day ranking follows the clock, not the lobby.
    challenge.CheckStatus();
    for (const ChallengeRankPlayer& entry : challenge.GetTodayRank()) {
        if (entry.IsMe && entry.Rank > 0) {
            return "RANK: " + RankLineText::Place(entry.Rank);
        }
    }
    return "RANK: -";
}

void ChallengeResultDialog::Show(int score, int right, int wrong) {
    m_parts.TextScore->SetText("SCORE: " + std::to_string(score));
    m_parts.TextRight->SetText("CORRENT: " + std::to_string(right));
    m_parts.TextWrong->SetText("WRONG: " + std::to_string(wrong));
    m_parts.TextRank->SetText(RankLine());
    ShowPanelEvent();
}

void ChallengeResultDialog::OnClickClose() {
    AudioManager::PlayClick();
    Close();
    ChallengeManager::instance->BackToStart();
}

} // namespace Quenbrook
