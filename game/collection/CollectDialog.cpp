#include "game/collection/CollectDialog.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectItem.h"
#include "game/collection/CollectQuestionPanel.h"
#include "game/collection/CollectionRules.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr int kTitleText = 70;
} // namespace

void CollectDialog::SetParts(Parts parts) {
    RequireParts("CollectDialog", {{"TextTitle", parts.TextTitle},
                                   {"ItemsView", parts.ItemsView},
                                   {"ItemsContaine", parts.ItemsView ? parts.ItemsView->Content() : nullptr},
                                   {"BtClose", parts.BtClose},
                                   {"QuestionPanel", parts.QuestionPanel}});
    m_parts = std::move(parts);
    m_parts.BtClose->AddListener([this] { OnClickClose(); });
}

Vec2 CollectDialog::TilePosition(int position, float contentHeight) {
    const int column = position % CollectionRules::kColumns;
    const int row = position / CollectionRules::kColumns;
    const float x = (static_cast<float>(column) - (CollectionRules::kColumns - 1) * 0.5f) * kColumnPitch;
    const float y = contentHeight * 0.5f - CollectionRules::kRowPitch * (static_cast<float>(row) + 0.5f);
    return {x, y};
}

CollectItem& CollectDialog::ItemAt(int index) {
    if (m_items.size() <= static_cast<size_t>(index)) {
        m_items.resize(static_cast<size_t>(index) + 1, nullptr);
    }
    CollectItem*& item = m_items[static_cast<size_t>(index)];
    if (!item) {
        item = &m_parts.MakeItem(*m_parts.ItemsView->Content(), index);
    }
    return *item;
}

CollectGift& CollectDialog::GiftAt(int id) {
    if (m_gifts.size() <= static_cast<size_t>(id)) {
        m_gifts.resize(static_cast<size_t>(id) + 1, nullptr);
    }
    CollectGift*& gift = m_gifts[static_cast<size_t>(id)];
    if (!gift) {
        gift = &m_parts.MakeGift(*m_parts.ItemsView->Content(), id);
        gift->SetRewardOpener(m_parts.OpenReward);
        // The opened gift leaves no hole behind.
        gift->SetWhenOpened([this] {
            if (IsOpen()) {
                Layout();
            }
        });
    }
    return *gift;
}

int CollectDialog::Layout() {
    const DataManager& data = *DataManager::instance;
    const int current = data.CurrentChapter();
    const int maxChapter = data.MaxChapter();
    const std::vector<CollectionRules::Tile> order =
        CollectionRules::TileOrder(maxChapter, [&data](int gift) { return data.GetCollectGiftState(gift); });

    Node& content = *m_parts.ItemsView->Content();
    const Vec2 view = m_parts.ItemsView->GetNode().Size();
    const int rows =
        (static_cast<int>(order.size()) + CollectionRules::kColumns - 1) / CollectionRules::kColumns;
    const float height = std::max(view.y, CollectionRules::kRowPitch * static_cast<float>(rows));
    content.SetSize({view.x, height});

    // Gifts opened earlier keep their tiles, hidden, until the scene goes.
    for (CollectGift* gift : m_gifts) {
        if (gift) {
            gift->GetNode().SetActive(false);
        }
    }
    for (size_t position = 0; position < order.size(); ++position) {
        const CollectionRules::Tile& tile = order[position];
        Node* node = nullptr;
        if (tile.TileKind == CollectionRules::Tile::Kind::Chapter) {
            CollectItem& item = ItemAt(tile.Id - 1);
            item.InitWithData(tile.Id, tile.Id < current, current < tile.Id);
            node = &item.GetNode();
        } else {
            CollectGift& gift = GiftAt(tile.Id);
            gift.InitCollectGift(tile.Id, current);
            node = &gift.GetNode();
        }
        node->SetActive(true);
        node->SetLocalPosition(TilePosition(static_cast<int>(position), height));
    }
    // A save past the last chapter (the game finished) scrolls to the last one.
    return CollectionRules::PositionOfChapter(order, std::clamp(current, 1, std::max(1, maxChapter)));
}

void CollectDialog::Show() {
    m_parts.TextTitle->SetText(LanguageManager::instance->GetTextById(kTitleText));
    m_parts.QuestionPanel->GetNode().SetActive(false);
    const int position = Layout();
    ScrollView& view = *m_parts.ItemsView;
    view.SetOffset(CollectionRules::ScrollOffset(std::max(0, position)));
    // No drag while the panel pops in: the scroll it would start belongs to a dialog not yet there.
    view.SetScrollingEnabled(false);
    ShowPanelEvent([&view] { view.SetScrollingEnabled(true); });
}

void CollectDialog::OnEnable() {
    DialogBase::OnEnable();
    EnumEventSystem::RegisterEvent(
        EnumEvent::Collect, EventListener::Make(this, &CollectDialog::OnClickCollectItem, GetNode().Life()));
}

void CollectDialog::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::Collect,
                                     EventListener::Make(this, &CollectDialog::OnClickCollectItem));
    DialogBase::OnDisable();
}

void CollectDialog::OnClickCollectItem(int /*key*/, const EventParams& params) {
    if (!params || params->empty()) {
        return;
    }
    m_parts.QuestionPanel->InitWithData(params->front());
}

void CollectDialog::OnClickClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
