#include "game/messages/MessageDialogBuilders.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/messages/SpreadDialog.h"
#include "game/messages/TipsDialog.h"
#include "game/messages/UpdateDialog.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"

namespace Quenbrook::MessagesUi {

namespace {
Text& ButtonText(Button& button) {
    return *button.GetNode().Find("Text")->GetComponent<Text>();
}

// The round close cross of the game's dialogs, in the panel's top-right corner.
Button& CloseButton(Node& back, Vec2 panelSize) {
    return Ui::RoundButton(back, "BtClose", "X", {84, 84}, Palette::Danger(),
                           {panelSize.x * 0.5f - 30, panelSize.y * 0.5f - 30});
}
} // namespace

TipsDialog& BuildTipsDialog(Node& layer) {
    constexpr Vec2 kSize{600, 400};
    TipsDialog& dialog = Ui::Dialog<TipsDialog>(layer, "TipsDialog", kSize);
    Node& back = *dialog.GetFrameParts().BackImage;
    TipsDialog::Parts parts;
    parts.TextTips = &Ui::Label(back, "TextTips", "", 32, Palette::Ink(), {520, 280}, {0, -10});
    parts.BtClose = &CloseButton(back, kSize);
    dialog.SetParts(parts);
    return dialog;
}

UpdateDialog& BuildUpdateDialog(Node& layer) {
    constexpr Vec2 kSize{620, 560};
    UpdateDialog& dialog = Ui::Dialog<UpdateDialog>(layer, "UpdateDialog", kSize);
    Node& back = *dialog.GetFrameParts().BackImage;
    UpdateDialog::Parts parts;
    parts.TextTile = &Ui::Label(back, "TextTile", "", 42, Palette::Ink(), {540, 70}, {0, 200});
    parts.TextTile->SetBold(true);
    parts.TextTips = &Ui::Label(back, "TextTips", "", 30, Palette::InkSoft(), {540, 200}, {0, 40});
    parts.BtGo = &Ui::RoundButton(back, "BtGo", "", {300, 100}, Palette::Action(), {0, -150});
    parts.TextGo = &ButtonText(*parts.BtGo);
    parts.TextGo->GetNode().SetName("TextGo");
    parts.BtNo = &CloseButton(back, kSize);
    parts.BtNo->GetNode().SetName("BtNo");
    parts.BtExit =
        &Ui::RoundButton(back, "BtExit", TextOf("pause_3", "Salir"), {200, 70}, Palette::Danger(), {0, -245});
    dialog.SetParts(parts);
    return dialog;
}

SpreadDialog& BuildSpreadDialog(Node& layer) {
    constexpr Vec2 kSize{640, 900};
    SpreadDialog& dialog = Ui::Dialog<SpreadDialog>(layer, "SpreadDialog", kSize);
    Node& back = *dialog.GetFrameParts().BackImage;
    Ui::Label(back, "TextTitle", TextOf("more_games", "Más juegos"), 42, Palette::Ink(), {520, 70}, {0, 390})
        .SetBold(true);
    Node& items = back.AddChild("Items");
    items.SetSize({600, 760});
    items.SetLocalPosition({0, -40});
    SpreadDialog::Parts parts;
    parts.BtItem = &Ui::RoundButton(items, "BtItem", "", {250, 250}, Palette::PanelEdge());
    parts.TextEmpty = &Ui::Label(back, "TextEmpty", TextOf("more_games_1", "Pronto habrá más juegos aquí."),
                                 32, Palette::InkSoft(), {520, 120});
    parts.BtClose = &CloseButton(back, kSize);
    dialog.SetParts(parts);
    return dialog;
}

} // namespace Quenbrook::MessagesUi
