#include "game/ui/dialogs/SmallDialogBuilders.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/dialogs/LoadingDialog.h"
#include "game/ui/dialogs/NetworkPanel.h"

namespace Quenbrook::SmallDialogsUi {

LoadingDialog& BuildLoadingDialog(Node& layer) {
    LoadingDialog& dialog = Ui::Dialog<LoadingDialog>(layer, "LoadingDialog", {220, 220});
    Node& back = *dialog.GetFrameParts().BackImage;
    Image& spinner = Ui::Picture(back, "ImgLoad", "Home/sparkle", {140, 140});
    spinner.SetColor(Palette::Gold());
    dialog.SetParts({&spinner});
    return dialog;
}

NetworkPanel& BuildNetworkPanel(Node& layer) {
    NetworkPanel& panel = Ui::Dialog<NetworkPanel>(layer, "NetworkPanel", {600, 480});
    Node& back = *panel.GetFrameParts().BackImage;
    NetworkPanel::Parts parts;
    parts.TitleText = &Ui::Label(back, "TitleText", "", 40, Palette::Ink(), {540, 70}, {0, 170});
    parts.TitleText->SetBold(true);
    parts.TipsText = &Ui::Label(back, "TipsText", "", 30, Palette::InkSoft(), {520, 150}, {0, 50});
    parts.QuitButton = &Ui::RoundButton(back, "QuitButton", "", {250, 100}, Palette::Danger(), {-140, -150});
    parts.QuitText = parts.QuitButton->GetNode().Find("Text")->GetComponent<Text>();
    parts.QuitText->GetNode().SetName("QuitText");
    parts.RetryButton = &Ui::RoundButton(back, "RetryButton", "", {250, 100}, Palette::Action(), {140, -150});
    parts.RetryText = parts.RetryButton->GetNode().Find("Text")->GetComponent<Text>();
    parts.RetryText->GetNode().SetName("RetryText");
    panel.SetParts(parts);
    return panel;
}

} // namespace Quenbrook::SmallDialogsUi
