#include "game/ui/settings/SettingsBuilders.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/settings/ThemeDialog.h"

namespace Quenbrook::SettingsUi {

namespace {

// Above the boards, the head and the prop bar of the play scenes.
constexpr int kDialogSortOrder = 30;
constexpr const char* kCheckPicture = "Settings/check";
Color FacebookBlue() {
    return Color::Rgb(0x3B5998);
}

Button& CloseButton(Node& back, const std::string& name, Vec2 panelSize) {
    return Ui::RoundButton(back, name, "×", {88, 88}, Palette::Danger(),
                           {panelSize.x * 0.5f - 44, panelSize.y * 0.5f - 44});
}

// A switch row: its caption on the left, an on/off pill on the right whose two faces are the
// on- and off-objects.
Button& SwitchRow(Node& back, const std::string& name, const std::string& caption, const std::string& prefix,
                  float y, Node*& onFace, Node*& offFace) {
    Text& label = Ui::Label(back, name + "Text", caption, 40, Palette::Ink(), {300, 70}, {-110, y});
    label.SetBold(true);
    label.SetAlign(TextAlign::Left);
    Image& pill = Ui::Panel(back, name, {170, 76}, Palette::PanelEdge(), 38, {170, y});
    Node& node = pill.GetNode();
    Image& on = Ui::Panel(node, prefix + "On", {170, 76}, Palette::Action(), 38);
    on.SetRaycastTarget(false);
    Ui::Panel(on.GetNode(), "Knob", {60, 60}, Palette::Light(), 30, {47, 0}).SetRaycastTarget(false);
    Ui::Label(on.GetNode(), "Text", "ON", 30, Palette::Light(), {80, 60}, {-30, 0}).SetBold(true);
    Image& off = Ui::Panel(node, prefix + "Off", {170, 76}, Palette::InkSoft(), 38);
    off.SetRaycastTarget(false);
    Ui::Panel(off.GetNode(), "Knob", {60, 60}, Palette::Light(), 30, {-47, 0}).SetRaycastTarget(false);
    Ui::Label(off.GetNode(), "Text", "OFF", 30, Palette::Light(), {80, 60}, {30, 0}).SetBold(true);
    onFace = &on.GetNode();
    offFace = &off.GetNode();
    return node.AddComponent<Button>();
}

// A half-row pill: its label keeps clear of the rounded ends and shrinks to fit there, so that
// a long caption ("Sugerencias") never runs into the edge.
Button& HalfRowButton(Node& back, const std::string& name, const std::string& caption, Color color, float x) {
    constexpr Vec2 kSize{250, 96};
    Button& button = Ui::RoundButton(back, name, caption, kSize, color, {x, -20});
    Node& label = *button.GetNode().Find("Text");
    label.SetSize({kSize.x - kSize.y * 0.6f, kSize.y});
    label.GetComponent<Text>()->SetBestFit(true);
    return button;
}

Node& Mark(Node& entry, const std::string& name, Vec2 entrySize) {
    Image& mark =
        Ui::Picture(entry, name, kCheckPicture, {56, 56}, {entrySize.x * 0.5f - 22, entrySize.y * 0.5f - 22});
    return mark.GetNode();
}

// A vertical list of entries two a row, clipped to its view.
Node& ScrolledList(Node& back, const std::string& name, Vec2 viewSize, float contentHeight, float y,
                   ScrollView*& view) {
    Image& frame = Ui::Panel(back, name, viewSize, Color::Rgb(0x000000, 0.06f), 20, {0, y});
    ScrollView& scroll = frame.GetNode().AddComponent<ScrollView>();
    Node& content = frame.GetNode().AddChild("Content");
    content.SetSize({viewSize.x, contentHeight});
    scroll.SetContent(&content);
    view = &scroll;
    return content;
}

// The entry's centre in its list: two columns, rows a pitch apart from the top.
Vec2 EntryPlace(int index, float contentHeight, float firstRowY, float pitch) {
    const float x = (index % 2 == 0) ? -148.0f : 148.0f;
    const int row = index / 2;
    return {x, contentHeight * 0.5f - firstRowY - pitch * static_cast<float>(row)};
}

Color Tint(const std::vector<Color>& tints, int index) {
    return index < static_cast<int>(tints.size()) ? tints[static_cast<size_t>(index)] : Color::White();
}

} // namespace

SettingDialog& BuildSettingDialog(Node& canvas, SettingScene scene, SettingHooks hooks) {
    constexpr Vec2 kPanel{600, 820};
    SettingDialog& dialog = Ui::Dialog<SettingDialog>(canvas, "SettingDialog", kPanel);
    dialog.GetNode().SetSortOrder(kDialogSortOrder);
    dialog.Setup(scene, std::move(hooks));
    Node& back = *dialog.GetFrameParts().BackImage;
    SettingDialog::Parts parts;

    Text& title = Ui::Label(back, "TextTitle", "", 52, Palette::Ink(), {420, 80}, {0, 340});
    title.SetBold(true);
    parts.TextTitle = &title;
    parts.BtClose = &CloseButton(back, "BtClose", kPanel);

    parts.BtMusic =
        &SwitchRow(back, "BtMusic", TextOf("set_1", "Música"), "Music", 210, parts.MusicOn, parts.MusicOff);
    parts.BtSound =
        &SwitchRow(back, "BtSound", TextOf("set_2", "Sonido"), "Sound", 100, parts.SoundOn, parts.SoundOff);

    // One row holds rate and feedback on the home screen, back to home and resume in play.
    parts.BtRate = &HalfRowButton(back, "BtRate", TextOf("set_3", "Valóranos"), Palette::Gold(), -135);
    parts.BtFeedback =
        &HalfRowButton(back, "BtFeedback", TextOf("set_4", "Sugerencias"), Palette::Secondary(), 135);
    parts.BtBackHome =
        &HalfRowButton(back, "BtBackHome", TextOf("pause_3", "Salir"), Palette::Danger(), -135);
    parts.BtContinue =
        &HalfRowButton(back, "BtContinue", TextOf("pause_2", "Continuar"), Palette::Action(), 135);

    Button& facebook = Ui::RoundButton(back, "BtFacebook", "LOG IN", {520, 96}, FacebookBlue(), {0, -140});
    parts.BtFacebook = &facebook;
    Node& facebookText = *facebook.GetNode().Find("Text");
    facebookText.SetName("TextFacebook");
    parts.TextFacebook = facebookText.GetComponent<Text>();
    Image& coin = Ui::Panel(facebook.GetNode(), "ImgCoin", {60, 60}, Palette::Panel(), 30, {236, 36});
    coin.SetRaycastTarget(false);
    Ui::Picture(coin.GetNode(), "Icon", "Home/diamond", {44, 44});
    parts.ImgCoin = &coin.GetNode();

    parts.BtTheme = &Ui::RoundButton(back, "BtTheme", TextOf("set_10", "Temas"), {520, 96},
                                     Color::Rgb(0x8E5BD0), {0, -260});
    parts.BtQuitGame = &Ui::RoundButton(back, "BtQuitGame", TextOf("set_7", "Salir"), {520, 96},
                                        Palette::Danger(), {0, -260});

    dialog.SetParts(parts);
    return dialog;
}

ThemeDialog& BuildThemeDialog(Node& canvas, const ThemeLooks& looks) {
    constexpr Vec2 kPanel{660, 940};
    ThemeDialog& dialog = Ui::Dialog<ThemeDialog>(canvas, "ThemeDialog", kPanel);
    dialog.GetNode().SetSortOrder(kDialogSortOrder);
    Node& back = *dialog.GetFrameParts().BackImage;
    ThemeDialog::Parts parts;

    Text& title = Ui::Label(back, "TitleText", "", 52, Palette::Ink(), {420, 80}, {0, 410});
    title.SetBold(true);
    parts.TitleText = &title;
    CloseButton(back, "CloseButton", kPanel).AddListener([&dialog] { dialog.OnCloseButtonClick(); });

    // Backgrounds: three rows of two previews, one and a half rows in view.
    constexpr Vec2 kBackEntry{270, 150};
    constexpr float kBackContent = 480;
    Node& backs = ScrolledList(back, "BackContent", {620, 320}, kBackContent, 200, parts.BackContent);
    for (int i = 0; i < static_cast<int>(looks.Backs.size()); ++i) {
        const std::string id = std::to_string(i);
        Image& entry = Ui::Panel(backs, "BackThemeButton" + id, kBackEntry, Palette::PanelEdge(), 16,
                                 EntryPlace(i, kBackContent, 85, 160));
        Image& picture = Ui::Picture(entry.GetNode(), "Back", looks.Backs[i], kBackEntry - Vec2{12, 12});
        picture.SetPreserveAspect(false);
        picture.SetColor(Tint(looks.BackColors, i));
        Image& frame =
            Ui::Picture(entry.GetNode(), "Frame",
                        i < static_cast<int>(looks.Frames.size()) ? looks.Frames[i] : std::string{},
                        kBackEntry - Vec2{12, 12});
        frame.SetPreserveAspect(false);
        if (i == 0) {
            parts.Back_1_Image = &picture;
            parts.Frame_1_Image = &frame;
            parts.NoOrlam_1_Sprites = looks.Backs[0];
            parts.NoOrlam_1_Frame = frame.Picture();
            parts.Orlam_1_Sprites = looks.OrlamBack;
            parts.Orlam_1_Frame = looks.OrlamFrame;
        }
        parts.BackChooseObjects.push_back(&Mark(entry.GetNode(), "BackChoose" + id, kBackEntry));
        entry.GetNode().AddComponent<Button>().AddListener(
            [&dialog, i] { dialog.OnBackThemeButtonClick(i); });
    }

    // Answer-button styles: three rows of two, two rows in view.
    constexpr Vec2 kButtonEntry{270, 80};
    constexpr float kButtonContent = 305;
    Node& buttons =
        ScrolledList(back, "ButtonContent", {620, 210}, kButtonContent, -100, parts.ButtonContent);
    for (int i = 0; i < static_cast<int>(looks.Buttons.size()); ++i) {
        const std::string id = std::to_string(i);
        Image& entry = Ui::Picture(buttons, "ButtonThemeButton" + id, looks.Buttons[i], kButtonEntry,
                                   EntryPlace(i, kButtonContent, 50, 95));
        entry.SetPreserveAspect(false);
        entry.SetRaycastTarget(true);
        entry.SetColor(Tint(looks.ButtonColors, i));
        parts.ButtonChooseObjects.push_back(&Mark(entry.GetNode(), "ButtonChoose" + id, kButtonEntry));
        entry.GetNode().AddComponent<Button>().AddListener(
            [&dialog, i] { dialog.OnButtonThemeButtonClick(i); });
    }

    // Text colours: each sample reads as the answers will, on the first button style.
    Text& caption = Ui::Label(back, "FontText", "", 38, Palette::Ink(), {500, 60}, {0, -255});
    caption.SetBold(true);
    parts.FontText = &caption;
    const std::string sampleBack = looks.Buttons.empty() ? std::string{} : looks.Buttons[0];
    const int fonts = static_cast<int>(std::min(looks.TextColors.size(), looks.OutlineColors.size()));
    for (int i = 0; i < fonts; ++i) {
        const std::string id = std::to_string(i);
        constexpr Vec2 kFontEntry{190, 90};
        Image& entry = Ui::Picture(back, "FontThemeButton" + id, sampleBack, kFontEntry,
                                   {-205.0f + 205.0f * static_cast<float>(i), -350});
        entry.SetPreserveAspect(false);
        entry.SetRaycastTarget(true);
        entry.SetColor(Tint(looks.ButtonColors, 0));
        Text& sample = Ui::Label(entry.GetNode(), "Text", "Abc", 40, looks.TextColors[i], kFontEntry);
        sample.SetBold(true);
        sample.SetOutline(looks.OutlineColors[i], 3.0f);
        parts.FontChooseObjects.push_back(&Mark(entry.GetNode(), "FontChoose" + id, kFontEntry));
        entry.GetNode().AddComponent<Button>().AddListener(
            [&dialog, i] { dialog.OnFontThemeButtonClick(i); });
    }
    dialog.SetParts(parts);
    return dialog;
}

} // namespace Quenbrook::SettingsUi
