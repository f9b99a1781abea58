#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/collection/CollectGift.h"
#include "game/foundation/events/EventParams.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class CollectItem;
class CollectQuestionPanel;
class Node;
class ScrollView;
class Text;

// Every chapter of the game as a tile, with the gifts between them, scrolled to the chapter now
// played. A finished or the current chapter opens its review. The tiles are made on the first
// opening and reused after. While it is open the question clock stands still, whatever the
// dialogs over it do.
class CollectDialog : public DialogBase {
public:
    struct Parts {
        Text* TextTitle = nullptr;
        ScrollView* ItemsView = nullptr;
        Button* BtClose = nullptr;
        CollectQuestionPanel* QuestionPanel = nullptr;
        // The tile templates: each makes one tile under the container, named as the dialog
        // finds it ("Collect" + index, "Gift" + id).
        std::function<CollectItem&(Node& container, int index)> MakeItem;
        std::function<CollectGift&(Node& container, int id)> MakeGift;
        CollectGift::RewardOpener OpenReward;
    };
    void SetParts(Parts parts);
    const Parts& GetParts() const { return m_parts; }

    void Show();
    void OnClickClose();
    void OnClickCollectItem(int key, const EventParams& params);
    void OnBack() override { OnClickClose(); }

    static constexpr float kColumnPitch = 150.0f;
    // Where the tile at this position of the container stands: four to a row from the top left.
    static Vec2 TilePosition(int position, float contentHeight);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Makes the missing tiles and puts every one in its place; returns the position of the
    // current chapter's tile.
    int Layout();
    CollectItem& ItemAt(int index);
    CollectGift& GiftAt(int id);

    Parts m_parts;
    std::vector<CollectItem*> m_items;
    std::vector<CollectGift*> m_gifts;
};

} // namespace Quenbrook
