#include "game/social/FacebookDialogBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/social/FacebookDialog.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/dialogs/LoadingDialog.h"
#include "game/ui/dialogs/SmallDialogBuilders.h"

namespace Quenbrook::SocialUi {

namespace {
// The social network's blue, as on the home and settings login buttons.
Color SocialBlue() {
    return Color::Rgb(0x3B5998);
}

Node& Form(Node& back, const std::string& name, Vec2 size) {
    Node& form = back.AddChild(name);
    form.SetSize(size);
    return form;
}
} // namespace

FacebookDialog& BuildFacebookDialog(Node& layer) {
    constexpr Vec2 kSize{620, 600};
    FacebookDialog& dialog = Ui::Dialog<FacebookDialog>(layer, "FacebookDialog", kSize);
    Node& back = *dialog.GetFrameParts().BackImage;
    FacebookDialog::Parts parts;

    Node& first = Form(back, "FirstLogin", kSize);
    Ui::Label(first, "TextTitle", TextOf("facebook_title", "Guarda tu progreso"), 42, Palette::Ink(),
              {540, 70}, {0, 210})
        .SetBold(true);
    Ui::Picture(first, "ImgDiamond", "Head/diamond", {110, 110}, {0, 100});
    Ui::Label(
        first, "TextTips",
        TextOf("facebook_first", "Inicia sesión para guardar tu partida en la nube y recibe 500 diamantes."),
        30, Palette::InkSoft(), {520, 130}, {0, -30});
    parts.BtLogin = &Ui::RoundButton(first, "BtLogin", TextOf("facebook_login", "Iniciar sesión"), {380, 100},
                                     SocialBlue(), {0, -190});
    parts.BtClose = &Ui::RoundButton(first, "BtClose", "X", {84, 84}, Palette::Danger(),
                                     {kSize.x * 0.5f - 30, kSize.y * 0.5f - 30});
    parts.FirstLogin = &first;

    Node& overwrite = Form(back, "Overwrite", kSize);
    Ui::Label(overwrite, "TextTitle", TextOf("facebook_title", "Guarda tu progreso"), 42, Palette::Ink(),
              {540, 70}, {0, 210})
        .SetBold(true);
    Ui::Label(overwrite, "TextTips",
              TextOf("facebook_overwrite", "Esta cuenta ya tiene una partida guardada. ¿La recuperas aquí o "
                                           "mantienes la de este dispositivo?"),
              30, Palette::InkSoft(), {540, 200}, {0, 40});
    parts.BtYes = &Ui::RoundButton(overwrite, "BtYes", TextOf("facebook_yes", "Recuperar"), {250, 96},
                                   Palette::Action(), {-135, -190});
    parts.BtNo = &Ui::RoundButton(overwrite, "BtNo", TextOf("facebook_no", "Mantener"), {250, 96},
                                  Palette::Secondary(), {135, -190});
    parts.Overwrite = &overwrite;

    parts.Loading = &SmallDialogsUi::BuildLoadingDialog(layer);
    dialog.SetParts(parts);
    return dialog;
}

} // namespace Quenbrook::SocialUi
