#include "game/messages/SpreadDialog.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/resources/SpreaderLoader.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr Vec2 kItemSize{250, 250};
constexpr float kItemGap = 30.0f;
constexpr float kTopRowY = 170.0f;
} // namespace

void SpreadDialog::SetParts(const Parts& parts) {
    RequireParts("SpreadDialog",
                 {{"BtClose", parts.BtClose}, {"BtItem", parts.BtItem}, {"TextEmpty", parts.TextEmpty}});
    m_parts = parts;
    m_parts.BtItem->GetNode().SetActive(false);
    m_parts.BtClose->AddListener([this] { OnClickBtClose(); });
}

Button& SpreadDialog::ItemButton(size_t index) {
    if (index < m_itemList.size()) {
        return *m_itemList[index];
    }
    Node& parent = *m_parts.BtItem->GetNode().Parent();
    Node& node = parent.AddChild("BtItem" + std::to_string(index));
    node.SetSize(kItemSize);
    Image& face = node.AddComponent<Image>();
    face.SetPreserveAspect(true);
    Button& button = node.AddComponent<Button>();
    button.AddListener([this, index] {
        AudioManager::PlayClick();
        if (index < m_pages.size()) {
            Engine::Instance()->GetPlatform().OpenUrl(m_pages[index]);
        }
    });
    m_itemList.push_back(&button);
    return button;
}

void SpreadDialog::ShowDialog() {
    ShowPanelEvent();
    for (Button* button : m_itemList) {
        button->GetNode().SetActive(false);
    }
    m_pages.clear();
    const std::vector<SpreaderData> items =
        m_spreaders ? m_spreaders->SpreaderDataList() : std::vector<SpreaderData>{};
    for (size_t i = 0; i < items.size(); ++i) {
        Button& button = ItemButton(i);
        Node& node = button.GetNode();
        const int column = static_cast<int>(i % kColumns);
        const int row = static_cast<int>(i / kColumns);
        node.SetLocalPosition(
            {(column - 0.5f) * (kItemSize.x + kItemGap), kTopRowY - row * (kItemSize.y + kItemGap)});
        node.GetComponent<Image>()->SetPicture(items[i].pngSprite);
        node.SetActive(true);
        m_pages.push_back(items[i].spreader.homepage);
    }
    m_parts.TextEmpty->GetNode().SetActive(items.empty());
}

void SpreadDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
