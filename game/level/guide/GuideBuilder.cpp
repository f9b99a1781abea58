/*
 * Builds the tutorial overlay and the rating prompt on the level canvas and ties them to the rest
 * of the level. Each builder creates its nodes first, gathers pointers to them in a Parts value
 * and hands that to the component through SetParts. BuildAndConnect then gives the level
 * controller the GuideFlow adapter, the answer board two callbacks and the prop bar one callback
 * that opens the prompt. The lambdas capture the components by reference, so a callback must not
 * run after its component is gone.
 */
#include "game/level/guide/GuideBuilder.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/TextOf.h"
#include "game/level/MainManager.h"
#include "game/level/guide/GuideManager.h"
#include "game/level/guide/GuideRate.h"
#include "game/level/props/PropButtons.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/boards/AnswerBoard.h"

namespace Quenbrook::GuideUi {

namespace {

// Over the head, above the boards: a card never hides the question or an answer.
constexpr Vec2 kTipSize{640.0f, 116.0f};
// Positions count from the centre, so the 116-high card spans 516 to 632 and stays inside the 640
// half-height of the mask.
constexpr float kTipY = 574.0f;
constexpr int kRateSortOrder = 30;
constexpr float kStarSize = 96.0f;
// Measured from centre to centre: 96-wide stars leave gaps of 8, and five of them take 4 * 104 +
// 96 = 512 of the dialog's 600.
constexpr float kStarGap = 104.0f;

// A step's explanation: a light card with its text, placed clear of what the step lifts. It is
// part of the mask: a tap on it moves the tutorial on as a tap on the dark does.
Node* TipPanel(GuideManager& guide, const std::string& name, const std::string& textName,
               const std::string& text) {
    Image& card = Ui::Panel(guide.GetNode(), name, kTipSize, Palette::Panel(), 28.0f, {0.0f, kTipY});
    card.GetNode().AddComponent<Button>().AddListener([&guide] { guide.OnClickBackground(); });
    Text& label =
        Ui::Label(card.GetNode(), textName, text, 34, Palette::Ink(), kTipSize - Vec2{40.0f, 20.0f});
    label.SetBold(true);
    label.SetBestFit(true);
    // Cards start hidden; GuideManager::ShowNormalStep turns on the one its step needs.
    card.GetNode().SetActive(false);
    return &card.GetNode();
}

GuideManager& BuildGuide(Node& canvas) {
    Node& node = canvas.AddChild("GuideManager");
    node.SetStretch(true);
    // Below the orders for a lifted group (20) and the hand (25), so both can rise over the mask.
    node.SetSortOrder(GuideManager::kMaskSortOrder);
    GuideManager& guide = node.AddComponent<GuideManager>();
    GuideManager::Parts parts;

    Image& mask = Ui::Panel(node, "Normal", {720.0f, 1280.0f}, Palette::Backdrop());
    mask.GetNode().SetStretch(true);
    mask.GetNode().AddComponent<Button>().AddListener([&guide] { guide.OnClickBackground(); });
    parts.Normal = &mask.GetNode();

    parts.Step1 = TipPanel(guide, "Step1", "TextTips1", TextOf("guide_1", "¡Bienvenido!"));
    parts.Step2 = TipPanel(guide, "Step2", "TextTips2", TextOf("guide_2", "Esta es la pregunta."));
    parts.Step3 = TipPanel(guide, "Step3", "TextTips3", TextOf("guide_3", "Responde a tiempo."));
    parts.Step4 = TipPanel(guide, "Step4", "TextTips4", TextOf("guide_4", "Toca la respuesta correcta."));
    parts.Step6 = TipPanel(guide, "Step6", "TextTips6", TextOf("guide_6", "¡Muy bien!"));
    parts.Step8 = TipPanel(guide, "Step8", "TextTips8", TextOf("guide_8", "Usa una pista."));

    parts.Step5 = &Ui::Picture(node, "Step5", "Props/hint", {160.0f, 160.0f});
    parts.Step5->SetRaycastTarget(false);
    parts.Step5->GetNode().SetActive(false);
    parts.Step7 = &Ui::Picture(node, "Step7", "Props/hint", {160.0f, 160.0f});
    // The icon grows to three times its size, 480 units across; without this it would swallow taps
    // meant for the mask behind it.
    parts.Step7->SetRaycastTarget(false);
    parts.Step7->GetNode().SetActive(false);

    // Above the lifted elements, so that it points at them rather than hiding behind them.
    Node& hand = canvas.AddChild("GuideHand");
    // The hand hangs on the canvas and not on the guide's node, so hiding the guide does not hide
    // it; HideSelf does that separately.
    hand.SetSortOrder(GuideManager::kHandSortOrder);
    // A child of the hand, so that the bounce can move the figure while ShowHand places the hand
    // itself. It takes no taps, since it lies over the element to be pressed.
    Ui::Picture(hand, "Figure", "Guide/hand", {120.0f, 120.0f}).SetRaycastTarget(false);
    hand.SetActive(false);
    parts.Hand = &hand;

    node.SetActive(false);
    // All ten parts must be filled by now, because SetParts checks each of them.
    guide.SetParts(parts);
    return guide;
}

GuideRate& BuildGuideRate(Node& canvas) {
    GuideRate& rate = Ui::Dialog<GuideRate>(canvas, "GuideRate", {600.0f, 560.0f});
    GuideRate::Parts parts;
    Node& node = rate.GetNode();
    // Order 30 puts the prompt above the tutorial's mask, lifted group and hand.
    node.SetSortOrder(kRateSortOrder);
    Node& back = *rate.GetFrameParts().BackImage;

    Text& title = Ui::Label(back, "TextTitle", TextOf("review_1", "¿Te gusta el juego?"), 44, Palette::Ink(),
                            {520.0f, 80.0f}, {0.0f, 190.0f});
    title.SetBold(true);
    title.SetBestFit(true);
    Ui::Label(back, "TextTips", TextOf("review_2", "¡Danos 5 estrellas!"), 32, Palette::InkSoft(),
              {520.0f, 60.0f}, {0.0f, 110.0f});

    parts.StarDark = "Guide/star_dark";
    parts.StarLight = "Guide/star_light";
    for (int i = 0; i < GuideRate::kStars; ++i) {
        // Centres the row on the middle star: i = 0 gives -208, i = 2 gives 0 and i = 4 gives 208.
        float x = (static_cast<float>(i) - 2.0f) * kStarGap;
        Image& star = Ui::Picture(back, "Star" + std::to_string(i + 1), parts.StarLight,
                                  {kStarSize, kStarSize}, {x, 10.0f});
        star.SetRaycastTarget(true);
        // A copy for each star, numbered 1 to 5 as OnStarButtonClick expects. Capturing i by
        // reference would leave the listeners with a loop variable that no longer exists.
        int count = i + 1;
        star.GetNode().AddComponent<Button>().AddListener([&rate, count] { rate.OnStarButtonClick(count); });
        parts.StarImages.push_back(&star);
    }

    Ui::RoundButton(back, "RateButton", TextOf("review_3", "Valorar"), {320.0f, 104.0f}, Palette::Action(),
                    {0.0f, -150.0f})
        .AddListener([&rate] { rate.OnRateButtonClick(); });
    Ui::RoundButton(back, "CloseButton", "X", {88.0f, 88.0f}, Palette::Danger(), {268.0f, 248.0f})
        .AddListener([&rate] { rate.OnCloseButtonClick(); });

    if (Engine* engine = Engine::Instance()) {
        parts.Links = RateLinks::Load(engine->Assets());
    }
    // The component holds no star images yet, so this only sets the count to five. The pictures
    // were created lit and already match it.
    rate.ResetStars();
    rate.SetParts(parts);
    return rate;
}

// The tutorial as the level controller leads it; it lives on the tutorial's own object.
class GuideFlow : public Component, public ILevelGuide {
public:
    explicit GuideFlow(GuideManager& guide) : m_guide(guide) {}
    void ShowNormal() override { m_guide.ShowNormal(); }
    void ShowStep(int step) override { m_guide.ShowNormalStep(step); }
    void Hide() override { m_guide.HideSelf(); }

private:
    GuideManager& m_guide;
};

} // namespace

void BuildAndConnect(Node& canvas, MainManager& main, AnswerBoard& answers, PropButtons& props) {
    GuideManager& guide = BuildGuide(canvas);
    // The adapter sits on the guide's node, so the reference it holds and the pointer given to the
    // controller last as long as that node does.
    main.SetGuide(&guide.GetNode().AddComponent<GuideFlow>(guide));
    answers.SetGuideHooks({.IsNormalGuide = [&guide] { return guide.IsNormalGuide(); },
                           .PointGuideHand = [&guide](Node& target) { guide.PointAt(target); }});

    GuideRate& rate = BuildGuideRate(canvas);
    props.SetShowRatingPrompt([&rate] { rate.Show(); });
}

} // namespace Quenbrook::GuideUi
