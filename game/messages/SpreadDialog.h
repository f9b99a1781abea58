#pragma once

#include <vector>

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class SpreaderLoader;
class Text;

// More games: one picture button per loaded promotion item, in configuration order; a tap opens
// the item's page.
class SpreadDialog : public DialogBase {
public:
    struct Parts {
        Button* BtClose = nullptr;
        // The item template, kept hidden; BtItem0, BtItem1, ... are made from it as needed.
        Button* BtItem = nullptr;
        // Says that nothing is offered yet, while no item has loaded.
        Text* TextEmpty = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSpreaders(SpreaderLoader& spreaders) { m_spreaders = &spreaders; }

    void ShowDialog();
    void OnClickBtClose();
    void OnBack() override { OnClickBtClose(); }

    const std::vector<Button*>& ItemList() const { return m_itemList; }

    static constexpr int kColumns = 2;

private:
    Button& ItemButton(size_t index);

    Parts m_parts;
    SpreaderLoader* m_spreaders = nullptr;
    std::vector<Button*> m_itemList;
    // What each shown button opens, by index.
    std::vector<std::string> m_pages;
};

} // namespace Quenbrook
