#pragma once

#include <array>

#include "game/collection/CollectionRules.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class CollectQuestionItem;
class ScrollView;
class Text;

// The review of one chapter: every question passed so far, twelve rows at most, each with its
// right and wrong answers.
class CollectQuestionPanel : public DialogBase {
public:
    struct Parts {
        Text* TitleText = nullptr;
        Text* LevelText = nullptr;
        Text* QuestionText = nullptr;
        Text* RightText = nullptr;
        Text* WrongText = nullptr;
        Button* BtClose = nullptr;
        ScrollView* RowsView = nullptr;
        std::array<CollectQuestionItem*, CollectionRules::kReviewRows> Items{};
    };
    void SetParts(const Parts& parts);

    void InitWithData(int chapterId);
    void OnClickClose();
    void OnBack() override { OnClickClose(); }

    // Rows stack from the top of the scrolled list without gaps for hidden ones.
    static constexpr float kRowPitch = 112.0f;

private:
    Parts m_parts;
};

} // namespace Quenbrook
