#include "game/ui/tips/TipsFloatBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/tips/TipsFloatDialog.h"

namespace Quenbrook::TipsUi {

TipsFloatDialog& BuildFloatTip(Node& canvas) {
    Node& node = canvas.AddChild("FloatDialog");
    node.SetSize({720, 200});
    node.SetLocalPosition({0, 120});
    node.SetSortOrder(TipsFloatDialog::kSortOrder);
    // Opaque: the tip floats over texts of the scene and its dialogs, and must not mix with them.
    Image& tip = Ui::Panel(node, "TipImage", {640, 96}, Color::Rgb(0x0B1420), 48);
    tip.SetRaycastTarget(false);
    Text& text = Ui::Label(tip.GetNode(), "TipText", "", 30, Palette::Light(), {600, 80});
    text.SetBestFit(true);
    TipsFloatDialog& dialog = node.AddComponent<TipsFloatDialog>();
    dialog.SetParts({.TipImage = &tip.GetNode(), .TipText = &text});
    node.SetActive(false);
    return dialog;
}

} // namespace Quenbrook::TipsUi
