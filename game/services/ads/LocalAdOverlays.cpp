/*
 * Builds the node trees of the local ad network's screens and advances their timers. A builder
 * creates the layer, adds the overlay component, stores pointers to the texts and buttons that
 * change later, then calls Update(0) so the first frame already shows its text. From then on
 * Update moves the state forward by the frame's delta. The close and call-to-action buttons of the
 * two full-screen ads get no listeners here; the caller reaches them through CloseButton() and
 * ClickButton(), which dereference pointers that only the builders set.
 */
#include "game/services/ads/LocalAdOverlays.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "engine/ui/Text.h"

namespace Quenbrook {

namespace {

// The stand-in ad network's own look: dark blue screens, cream cards, gold and green calls to action.
namespace AdLook {
Color Screen() {
    return Color::Rgb(0x1E3A5F);
}
Color ScreenDeep() {
    return Color::Rgb(0x142842);
}
Color Card() {
    return Color::Rgb(0xFFF6E3);
}
// The countdown's reward text repeats this colour as #F2B233 in its markup, so the two change
// together.
Color Accent() {
    return Color::Rgb(0xF2B233);
}
Color Ink() {
    return Color::Rgb(0x2E2A35);
}
Color InkSoft() {
    return Color::Rgb(0x6B6375);
}
Color Install() {
    return Color::Rgb(0x3DAA5C);
}
Color Open() {
    return Color::Rgb(0x3F7FD9);
}
Color Light() {
    return Color::Rgb(0xFFFFFF);
}
Color Dim() {
    return Color::Rgb(0x0B1420, 0.72f);
}
} // namespace AdLook

// The three orders rank banner, full-screen ad and debugger, from 900 to 1100.
constexpr int kFullScreenOrder = 1000;
constexpr int kBannerOrder = 900;
constexpr int kDebuggerOrder = 1100;
constexpr float kCanvasHeight = 1280.0f;
constexpr float kBannerHeight = 120.0f;

// A full-screen layer whose backdrop takes every tap meant for the game behind it.
Node& FullScreen(Node& parent, const std::string& name, Color backdrop, int order) {
    Node& node = parent.AddChild(name);
    node.SetStretch(true);
    node.SetSortOrder(order);
    // Added before any content, so the backdrop is the layer's first child and the builders'
    // panels follow it.
    Ui::Panel(node, "Backdrop", {}, backdrop).GetNode().SetStretch(true);
    return node;
}

Button& CloseButton(Node& parent) {
    return Ui::RoundButton(parent, "BtAdClose", "X", {88, 88}, AdLook::InkSoft(), {290, 570});
}

// Rounds up so a started second still counts: 3.2 gives 4 and 0.1 gives 1. A frame that overshoots
// the end gives a negative rest, which is clamped to 0.
int SecondsLeft(float left) {
    return static_cast<int>(std::ceil(std::max(0.0f, left)));
}

} // namespace

void RewardedVideoOverlay::Update(float deltaSeconds) {
    // The frame that crosses the length still reaches Refresh and writes the reward text; later
    // frames stop here, so the elapsed time no longer grows.
    if (Completed()) {
        return;
    }
    m_elapsed += deltaSeconds;
    Refresh();
}

void RewardedVideoOverlay::Refresh() {
    if (m_progress) {
        // The cap matters on the last frame, which can overshoot: 2 of 5 seconds fill 0.4 of the
        // bar, 5.1 of 5 fill 1.
        m_progress->SetFillAmount(m_length > 0 ? std::min(1.0f, m_elapsed / m_length) : 1.0f);
    }
    if (m_countdown) {
        m_countdown->SetText(Completed()
                                 ? "<color=#F2B233><b>¡Recompensa conseguida!</b></color>"
                                 : fmt::format("Recompensa en {} s", SecondsLeft(m_length - m_elapsed)));
    }
}

void InterstitialOverlay::Update(float deltaSeconds) {
    // The active close button itself marks the delay as over, so there is no separate flag.
    // Activating it from elsewhere would also stop the countdown.
    if (m_close && m_close->GetNode().ActiveSelf()) {
        return;
    }
    m_elapsed += deltaSeconds;
    if (m_elapsed >= m_delay) {
        if (m_close) {
            m_close->GetNode().SetActive(true);
        }
        if (m_countdown) {
            m_countdown->GetNode().SetActive(false);
        }
    } else if (m_countdown) {
        // Runs only while time is left, so the text never reaches 0: with a delay of 3 seconds it
        // reads 3 at the start and 1 after 2.5.
        m_countdown->SetText(fmt::format("Puedes cerrar en {} s", SecondsLeft(m_delay - m_elapsed)));
    }
}

void MediationDebuggerOverlay::Update(float) {
    if (m_units && m_describe) {
        m_units->SetText(m_describe());
    }
}

RewardedVideoOverlay& BuildRewardedVideoOverlay(Node& parent, float lengthSeconds) {
    Node& node = FullScreen(parent, "AdRewardedVideo", AdLook::ScreenDeep(), kFullScreenOrder);
    auto& overlay = node.AddComponent<RewardedVideoOverlay>(lengthSeconds);
    Ui::Label(node, "TextSponsor", "Anuncio", 26, AdLook::InkSoft(), {300, 50}, {-200, 570});

    Image& frame = Ui::Panel(node, "VideoFrame", {640, 420}, AdLook::Screen(), 28, {0, 180});
    frame.SetRaycastTarget(false);
    Ui::Picture(frame.GetNode(), "Logo", "Ads/promo_logo", {220, 220}, {0, 50});
    Ui::Label(frame.GetNode(), "TextAd", "<b>¡Descubre más juegos de preguntas!</b>", 34, AdLook::Light(),
              {600, 90}, {0, -140});

    Image& track = Ui::Panel(node, "ProgressBar", {640, 18}, AdLook::Screen(), 9, {0, -70});
    track.SetRaycastTarget(false);
    // As wide as its track; the bar grows through the fill amount that Refresh sets, not through
    // its size.
    Image& fill = Ui::Panel(track.GetNode(), "ProgressFill", {640, 18}, AdLook::Accent(), 9);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(FillMethod::Horizontal);
    overlay.m_progress = &fill;
    overlay.m_countdown = &Ui::Label(node, "TextCountdown", "", 34, AdLook::Light(), {640, 70}, {0, -140});

    overlay.m_click =
        &Ui::RoundButton(node, "BtAdClick", "Instalar", {420, 110}, AdLook::Install(), {0, -330});
    overlay.m_close = &CloseButton(node);
    overlay.Update(0.0f);
    return overlay;
}

InterstitialOverlay& BuildInterstitialOverlay(Node& parent, float closeDelaySeconds) {
    Node& node = FullScreen(parent, "AdInterstitial", AdLook::Dim(), kFullScreenOrder);
    auto& overlay = node.AddComponent<InterstitialOverlay>(closeDelaySeconds);
    Image& card = Ui::Panel(node, "AdCard", {600, 820}, AdLook::Card(), 36, {0, 20});
    Ui::Label(card.GetNode(), "TextSponsor", "Anuncio", 26, AdLook::InkSoft(), {200, 44}, {-190, 370});
    Ui::Picture(card.GetNode(), "Logo", "Ads/promo_logo", {300, 300}, {0, 150});
    Ui::Label(card.GetNode(), "TextAd", "<b>Un nuevo reto cada día</b>", 40, AdLook::Ink(), {540, 80},
              {0, -60});
    overlay.m_click =
        &Ui::RoundButton(card.GetNode(), "BtAdClick", "Ver más", {380, 110}, AdLook::Install(), {0, -280});
    // On the card beside its sponsor line: the screen's top corners belong to the game's counters.
    overlay.m_countdown =
        &Ui::Label(card.GetNode(), "TextCountdown", "", 26, AdLook::InkSoft(), {340, 44}, {110, 370});
    overlay.m_close = &CloseButton(node);
    // Has to come before Update(0): with the button still active, Update would return at once and
    // leave the countdown empty. With a delay of 0 that same call shows the button again.
    overlay.m_close->GetNode().SetActive(false);
    overlay.Update(0.0f);
    return overlay;
}

Node& BuildBanner(Node& parent) {
    Node& node = parent.AddChild("AdBanner");
    node.SetSize({720, kBannerHeight});
    // Positions count from the canvas centre: -(1280 - 120) / 2 puts the strip's middle at -580,
    // and its half height of 60 ends it at -640, the bottom edge.
    node.SetLocalPosition({0, -(kCanvasHeight - kBannerHeight) / 2});
    node.SetSortOrder(kBannerOrder);
    // Starts clear, leaving only the narrower creative visible until a colour is set on this
    // child.
    Ui::Panel(node, "Background", {720, kBannerHeight}, Color::Clear());
    Image& creative = Ui::Panel(node, "Creative", {660, 100}, AdLook::Card(), 18);
    creative.SetRaycastTarget(false);
    Ui::Label(creative.GetNode(), "TextAd", "<b>Quenbrook</b> · juegos de preguntas gratis", 26,
              AdLook::Ink(), {440, 60}, {-90, 0});
    Ui::RoundButton(creative.GetNode(), "BtAdClick", "Abrir", {170, 70}, AdLook::Open(), {225, 0});
    node.SetActive(false);
    return node;
}

MediationDebuggerOverlay& BuildMediationDebugger(Node& parent, std::function<std::string()> describe) {
    Node& node = FullScreen(parent, "MediationDebugger", AdLook::Dim(), kDebuggerOrder);
    auto& overlay = node.AddComponent<MediationDebuggerOverlay>(std::move(describe));
    Image& panel = Ui::Panel(node, "BackImage", {640, 720}, AdLook::Card(), 36);
    Ui::Label(panel.GetNode(), "TextTitle", "<b>Mediation debugger</b>", 40, AdLook::Ink(), {580, 70},
              {0, 300});
    overlay.m_units =
        &Ui::Label(panel.GetNode(), "TextUnits", "", 28, AdLook::InkSoft(), {580, 440}, {0, 20});
    Button& close =
        Ui::RoundButton(panel.GetNode(), "BtClose", "Cerrar", {300, 96}, AdLook::Open(), {0, -280});
    // The button lies inside the node it destroys, so the captured reference names its own
    // ancestor.
    close.AddListener([&node] { node.Destroy(); });
    overlay.Update(0.0f);
    return overlay;
}

} // namespace Quenbrook
