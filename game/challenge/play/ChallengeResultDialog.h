#pragma once

#include <string>

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class Text;

// The figures of a finished round; its close button leaves for the home and the lobby.
class ChallengeResultDialog : public DialogBase {
public:
    struct Parts {
        Text* TextScore = nullptr;
        Text* TextRank = nullptr;
        Text* TextRight = nullptr;
        Text* TextWrong = nullptr;
        Button* BtClose = nullptr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void Bind();

    void Show(int score, int right, int wrong);
    void OnClickClose();
    void OnBack() override { OnClickClose(); }

    // "RANK: 4", "RANK: 8000+", or "RANK: -" while the day has no ranking.
    static std::string RankLine();

private:
    Parts m_parts;
};

} // namespace Quenbrook
