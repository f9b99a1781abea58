/*
 * Assembles the level scene's prop bar and the no-prop dialog from UiFactory widgets and wires
 * their taps. BuildPropButtons makes the bar node and its PropButtons component first, because the
 * button listeners capture that component, then builds the buttons and gathers pointers to them in
 * a Parts struct. SetParts receives that struct at the end, once its fields are filled.
 * BuildNoPropDialog follows the same pattern on the frame that Ui::Dialog returns. Several texts
 * start empty here; PropButtons and NoPropDialog fill theirs at run time.
 */
#include "game/level/props/PropBarBuilder.h"

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/level/props/BtProp.h"
#include "game/level/props/NoPropDialog.h"
#include "game/level/props/PropButtons.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook::PropUi {

namespace {

constexpr float kBarY = -460.0f;
constexpr Vec2 kPropSize{164.0f, 128.0f};
constexpr float kSideX = 308.0f;
// The right column climbs in steps of 110 from the gift at -300 and the collection button at -190,
// so extra buttons start at -80 and go on to 30 and 140. With buttons 96 high, a step leaves a gap
// of 14.
constexpr float kExtraFirstY = -80.0f;
constexpr float kExtraStep = 110.0f;
constexpr float kEdge = 6.0f;
constexpr const char* kDiamondPicture = "Head/diamond";
// The bar draws above the answers so that the flights leave from it visibly.
constexpr int kBarSortOrder = 6;
constexpr int kDialogSortOrder = 30;

// The text starts empty, and best fit shrinks whatever is set later into the given box. The size
// is therefore the room inside the badge, not the badge itself: the 56 by 56 count badge passes 48
// by 44.
Text& BadgeText(Node& parent, const std::string& name, Vec2 size, Vec2 position = {}) {
    Text& text = Ui::Label(parent, name, "", 30, Palette::Light(), size, position);
    text.SetBold(true);
    text.SetBestFit(true);
    text.SetOutline(Color::Rgb(0x000000, 0.3f), 2.0f);
    return text;
}

// The edge panel is the root of the button and carries both the Button and the BtProp; face, icon,
// caption, burst and badges are its children. The returned reference points into that node and
// lasts only as long as it does.
BtProp& BuildProp(Node& bar, const std::string& name, PropType type, const std::string& picture,
                  const std::string& caption, Vec2 position) {
    // A darker edge under the face gives the flat button its thickness.
    Image& edge =
        Ui::Panel(bar, name, {kPropSize.x, kPropSize.y + kEdge}, Palette::PanelEdge(), 30, position);
    Node& node = edge.GetNode();
    // PropButtons::SetHitInGuide lifts the hint above this order and later puts back its own
    // kSortOrder, which is also 1. The two constants have to stay equal.
    node.SetSortOrder(BtProp::kSortOrder);
    // The edge is 134 high and the face 128. Lifting the face by 3 lines up both tops at 67 and
    // leaves the full 6 units of edge showing below, from -67 to -61.
    Image& face = Ui::Panel(node, "Face", kPropSize, Palette::Panel(), 30, {0.0f, kEdge * 0.5f});
    face.SetRaycastTarget(false);
    Ui::Picture(node, "Icon", picture, {70.0f, 70.0f}, {0.0f, 18.0f});
    Text& label = Ui::Label(node, "Caption", caption, 28, Palette::Ink(), {150.0f, 40.0f}, {0.0f, -40.0f});
    label.SetBold(true);
    label.SetBestFit(true);

    Node& particle = Ui::Picture(node, "Particle", "Props/burst", {220.0f, 220.0f}).GetNode();
    particle.SetActive(false);

    Image& count = Ui::Panel(node, "ImgCount", {56.0f, 56.0f}, Palette::Danger(), 28.0f, {68.0f, 66.0f});
    count.SetRaycastTarget(false);
    Text& textCount = BadgeText(count.GetNode(), "TextCount", {48.0f, 44.0f});

    // The price covers x from 0 to 88 and the count badge x from 40 to 96, so the two overlap and
    // have to be shown in turn.
    Image& cost = Ui::Panel(node, "ImgCost", {88.0f, 44.0f}, Palette::Secondary(), 22.0f, {44.0f, 70.0f});
    cost.SetRaycastTarget(false);
    Ui::Picture(cost.GetNode(), "Diamond", kDiamondPicture, {30.0f, 30.0f}, {-24.0f, 0.0f});
    Text& textCost = BadgeText(cost.GetNode(), "TextCost", {50.0f, 40.0f}, {14.0f, 0.0f});

    // Covers x from -84 to -4, ending 4 units short of the price, because the PriceAndVideo face
    // shows both side by side.
    Image& ad = Ui::Panel(node, "AdTipsPart", {80.0f, 44.0f}, Palette::Action(), 22.0f, {-44.0f, 70.0f});
    ad.SetRaycastTarget(false);
    Text& dropAd = BadgeText(ad.GetNode(), "DropAdText", {74.0f, 40.0f});
    ad.GetNode().SetActive(false);

    BtProp& prop = node.AddComponent<BtProp>();
    BtProp::Parts parts;
    prop.SetType(type);
    parts.ImgCount = &count.GetNode();
    parts.TextCount = &textCount;
    parts.ImgCost = &cost.GetNode();
    parts.TextCost = &textCost;
    parts.AdTipsPart = &ad.GetNode();
    parts.DropAdText = &dropAd;
    parts.Particle = &particle;
    node.AddComponent<Button>().AddListener([&prop] { prop.OnClickBtProp(); });
    prop.SetParts(parts);
    return prop;
}

// Half the size as corner radius turns the square panel into a circle: size 96 gets a radius of 48
// and an icon of 57.6.
Node& RoundIconButton(Node& bar, const std::string& name, const std::string& picture, float size, Color color,
                      Vec2 position) {
    Image& face = Ui::Panel(bar, name, {size, size}, color, size * 0.5f, position);
    Ui::Picture(face.GetNode(), "Icon", picture, {size * 0.6f, size * 0.6f});
    return face.GetNode();
}

} // namespace

PropButtons& BuildPropButtons(Node& canvas) {
    Node& bar = canvas.AddChild("PropButtons");
    // Stretched over the canvas, so the positions below count from its centre: -460 lies near the
    // bottom, and -308 and 308 are the two sides.
    bar.SetStretch(true);
    bar.SetSortOrder(kBarSortOrder);
    PropButtons& buttons = bar.AddComponent<PropButtons>();
    PropButtons::Parts parts;

    // The shelf the props stand on.
    Ui::Panel(bar, "Shelf", {700.0f, 150.0f}, Color::Rgb(0x142842, 0.85f), 40.0f, {0.0f, kBarY})
        .SetRaycastTarget(false);

    parts.BtPropHint = &BuildProp(bar, "BtPropHint", PropType::Hint, "Props/hint", TextOf("level_1", "Pista"),
                                  {-80.0f, kBarY});
    parts.BtPropDelete = &BuildProp(bar, "BtPropDelete", PropType::Delete, "Props/delete",
                                    TextOf("level_4", "Quitar una"), {100.0f, kBarY});
    parts.BtPropTime =
        &BuildProp(bar, "BtPropTime", PropType::Time, "Props/time", "+20 s", {-kSideX, -190.0f});

    // Free diamonds by video.
    Node& ad =
        RoundIconButton(bar, "BtAd", "Props/video", 112.0f, Palette::Action(), {-262.0f, kBarY + 12.0f});
    Node& adParticle = Ui::Picture(ad, "AdParticle", "Props/burst", {200.0f, 200.0f}).GetNode();
    adParticle.SetActive(false);
    Image& adPill = Ui::Panel(ad, "Pill", {120.0f, 44.0f}, Palette::Gold(), 22.0f, {0.0f, -54.0f});
    adPill.SetRaycastTarget(false);
    Text& adFree = BadgeText(adPill.GetNode(), "AdFreeText", {110.0f, 40.0f});
    ad.AddComponent<Button>().AddListener([&buttons] { buttons.OnClickBtAd(); });
    parts.BtAd = &ad;
    parts.AdFreeText = &adFree;
    parts.AdParticle = &adParticle;

    // The online-time gift and its countdown.
    Node& online =
        RoundIconButton(bar, "BtOnline", "Props/gift", 96.0f, Palette::Secondary(), {kSideX, -300.0f});
    // Reuses the icon RoundIconButton has just made as the still gift. The result of Find is not
    // checked, so that child must keep the name "Icon".
    Node& giftImage = *online.Find("Icon");
    giftImage.SetName("OnlineGiftImage");
    // A second picture over the still gift. PropButtons::RefreshOnlineTime switches between the
    // two, depending on whether a reward waits.
    Node& giftAnim = Ui::Picture(online, "OnlineGiftAnim", "Props/gift", {84.0f, 84.0f}).GetNode();
    ClipPlayer& clip = giftAnim.AddComponent<ClipPlayer>();
    // The waiting gift rocks from side to side.
    clip.AddClip("BX", 0.8f, [](Node& node, float t) {
        // The angle runs from -12 at phase 0 to 12 at phase 0.5 and back to -12 at phase 1. Ending
        // where it began lets the clip loop without a jump.
        float phase = t / 0.8f;
        node.SetLocalRotation(phase < 0.5f ? -12.0f + 48.0f * phase : 36.0f - 48.0f * phase);
    });
    giftAnim.SetActive(false);
    Image& timePill = Ui::Panel(online, "TimePill", {120.0f, 44.0f}, Palette::Ink(), 22.0f, {0.0f, -52.0f});
    timePill.SetRaycastTarget(false);
    Text& onlineTime = BadgeText(timePill.GetNode(), "OnlineTime", {110.0f, 40.0f});
    online.AddComponent<Button>().AddListener([&buttons] { buttons.OnClickBtOnlineReward(); });
    // Hidden until RefreshOnlineTime finds that there is still a reward to earn or collect.
    online.SetActive(false);
    parts.BtOnline = &online;
    parts.OnlineGiftImage = &giftImage;
    parts.OnlineGiftAnim = &giftAnim;
    parts.OnlineGiftClip = &clip;
    parts.OnlineTime = &onlineTime;

    Node& theme =
        RoundIconButton(bar, "BtTheme", "Props/theme", 96.0f, Palette::Secondary(), {-kSideX, -300.0f});
    theme.AddComponent<Button>().AddListener([&buttons] { buttons.OnClickBtTheme(); });
    parts.BtTheme = &theme;
    Node& collect =
        RoundIconButton(bar, "BtCollect", "Props/collect", 96.0f, Palette::Secondary(), {kSideX, -190.0f});
    collect.AddComponent<Button>().AddListener([&buttons] { buttons.OnClickBtCollect(); });
    parts.BtCollect = &collect;

    // Buttons of other features, up the right side from the collection button.
    if (Features::instance) {
        float y = kExtraFirstY;
        for (const auto& extra : Features::instance->PlayBarButtons()) {
            IPlayBarButton& feature = *extra;
            Node& node = RoundIconButton(bar, feature.ButtonName(), feature.Picture(), 96.0f,
                                         Palette::Secondary(), {kSideX, y});
            // The dialog layer is looked up at the tap, so it need not exist while the bar is
            // being built; without one the tap does nothing. The listener keeps a reference to the
            // feature, which must outlive the button.
            node.AddComponent<Button>().AddListener([&feature, &canvas] {
                if (Node* layer = canvas.Find(DialogLayer::kName)) {
                    feature.Open(*layer);
                }
            });
            // PropButtons::Update switches the button on once its feature says it is shown.
            node.SetActive(false);
            buttons.AddExtraButton(feature, node);
            y += kExtraStep;
        }
    }

    GoldFly& fly = HeadUi::BuildGoldFly(bar, "DiamondFly");
    // One above the bar's own order, so the flying diamonds pass over the buttons.
    fly.GetNode().SetSortOrder(kBarSortOrder + 1);
    parts.DiamondFly = &fly;
    buttons.SetParts(parts);
    return buttons;
}

NoPropDialog& BuildNoPropDialog(Node& canvas) {
    NoPropDialog& dialog = Ui::Dialog<NoPropDialog>(canvas, "NoPropDialog", {600.0f, 560.0f});
    NoPropDialog::Parts parts;
    Node& node = dialog.GetNode();
    // Order 30 lies above the bar's 6 and above the 20 that the guide gives the hint button.
    node.SetSortOrder(kDialogSortOrder);
    Node& back = *dialog.GetFrameParts().BackImage;

    Text& tips = Ui::Label(back, "TipsText", "", 44, Palette::Ink(), {520.0f, 80.0f}, {0.0f, 190.0f});
    tips.SetBold(true);
    tips.SetBestFit(true);
    parts.TipsText = &tips;
    // Shares the centre of the prop's picture and is added before it, so that it lies behind. The
    // radius of 100 makes the 200 square a disc.
    Ui::Panel(back, "Halo", {200.0f, 200.0f}, Color::Rgb(0xF2B233, 0.25f), 100.0f, {0.0f, 40.0f})
        .SetRaycastTarget(false);
    // The hint is just the starting picture; NoPropDialog::Show sets the one for the prop asked
    // for.
    parts.ImgProp = &Ui::Picture(back, "ImgProp", "Props/hint", {140.0f, 140.0f}, {0.0f, 40.0f});
    Ui::Label(back, "TextBody", TextOf("item_3", "Mira un vídeo y úsala gratis"), 30, Palette::InkSoft(),
              {520.0f, 50.0f}, {0.0f, -90.0f});

    Button& video =
        Ui::RoundButton(back, "BtVideo", "", {380.0f, 112.0f}, Palette::Action(), {0.0f, -190.0f});
    Node& videoNode = video.GetNode();
    Ui::Picture(videoNode, "Icon", "Props/video", {70.0f, 70.0f}, {-110.0f, 0.0f});
    // Takes over the label RoundButton made, which must be a child named "Text", instead of adding
    // a second one. Moving it 36 to the right and setting its width to 240 makes room for the icon
    // at -110.
    Node& label = *videoNode.Find("Text");
    label.SetName("FreeText");
    label.SetLocalPosition({36.0f, 0.0f});
    label.SetSize({240.0f, 100.0f});
    parts.FreeText = label.GetComponent<Text>();
    video.AddListener([&dialog] { dialog.OnClickBtVideo(); });

    Button& close =
        Ui::RoundButton(back, "BtClose", "X", {88.0f, 88.0f}, Palette::Danger(), {268.0f, 248.0f});
    close.AddListener([&dialog] { dialog.OnClickBtClose(); });
    dialog.SetParts(parts);
    return dialog;
}

} // namespace Quenbrook::PropUi
