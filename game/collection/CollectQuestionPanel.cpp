#include "game/collection/CollectQuestionPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectQuestionItem.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr int kChapterLabelText = 71;
constexpr int kLevelHeading = 0;
constexpr int kQuestionHeading = 72;
constexpr int kRightHeading = 73;
constexpr int kWrongHeading = 16;
} // namespace

void CollectQuestionPanel::SetParts(const Parts& parts) {
    RequireParts("CollectQuestionPanel", {{"TitleText", parts.TitleText},
                                          {"LevelText", parts.LevelText},
                                          {"QuestionText", parts.QuestionText},
                                          {"RightText", parts.RightText},
                                          {"WrongText", parts.WrongText},
                                          {"BtClose", parts.BtClose},
                                          {"RowsView", parts.RowsView}});
    RequireParts("CollectQuestionPanel", "QuestionItem", parts.Items);
    m_parts = parts;
    m_parts.BtClose->AddListener([this] { OnClickClose(); });
}

void CollectQuestionPanel::InitWithData(int chapterId) {
    const LanguageManager& language = *LanguageManager::instance;
    const DataManager& data = *DataManager::instance;
    m_parts.TitleText->SetText(language.GetTextById(kChapterLabelText) + std::to_string(chapterId));
    m_parts.LevelText->SetText(language.GetTextById(kLevelHeading));
    m_parts.QuestionText->SetText(language.GetTextById(kQuestionHeading));
    m_parts.RightText->SetText(language.GetTextById(kRightHeading));
    m_parts.WrongText->SetText(language.GetTextById(kWrongHeading));
    const int chapter = data.CurrentChapter();
    const int level = data.CurrentLevel();
    const int order = data.CurrentOrder();
    std::vector<Node*> shown;
    for (int row = 0; row < CollectionRules::kReviewRows; ++row) {
        CollectQuestionItem& item = *m_parts.Items[static_cast<size_t>(row)];
        const int rowLevel = CollectionRules::RowLevel(row);
        const int rowOrder = CollectionRules::RowOrder(row);
        const bool passed = CollectionRules::IsPassed(chapterId, rowLevel, rowOrder, chapter, level, order);
        const bool visible = passed && item.InitWithData(chapterId, rowLevel, rowOrder);
        item.GetNode().SetActive(visible);
        if (visible) {
            shown.push_back(&item.GetNode());
        }
    }
    // The list is as long as its rows, so it never scrolls past the last one.
    Node& content = *m_parts.RowsView->Content();
    const Vec2 view = m_parts.RowsView->GetNode().Size();
    const float height = std::max(view.y, kRowPitch * static_cast<float>(shown.size()));
    content.SetSize({view.x, height});
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->SetLocalPosition({0.0f, height * 0.5f - kRowPitch * (static_cast<float>(i) + 0.5f)});
    }
    m_parts.RowsView->SetOffset(0.0f);
    ShowPanelEvent();
}

void CollectQuestionPanel::OnClickClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
