#include "game/infinite/InfinitePanelsBuilder.h"

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "engine/ui/Text.h"
#include "game/infinite/InfiniteAccountPanel.h"
#include "game/infinite/InfiniteAddLifePanel.h"
#include "game/infinite/InfiniteLooks.h"
#include "game/ui/base/Palette.h"

namespace Quenbrook::InfiniteUi {

namespace {

// A panel's node: a stretched backdrop that swallows every tap, and its card.
Node& PanelFrame(Node& canvas, const std::string& name, Vec2 cardSize, Node*& card) {
    Node& node = canvas.AddChild(name);
    node.SetStretch(true);
    node.SetSortOrder(kPanelSortOrder);
    Image& backdrop = Ui::Panel(node, "PanelImage", {720.0f, 1280.0f}, Palette::Backdrop());
    backdrop.GetNode().SetStretch(true);
    Image& back = Ui::Panel(node, "BackImage", cardSize, Palette::Panel(), 36.0f);
    Ui::Panel(back.GetNode(), "Edge", {cardSize.x - 24.0f, cardSize.y - 24.0f}, Color::Rgb(0xFFFFFF, 0.0f),
              30.0f)
        .SetRaycastTarget(false);
    card = &back.GetNode();
    node.SetActive(false);
    return node;
}

Button& WideButton(Node& card, const std::string& name, const std::string& textName, Color color,
                   Vec2 position, Text*& label) {
    Button& button = Ui::RoundButton(card, name, "", {400.0f, 108.0f}, color, position);
    Node& text = *button.GetNode().Find("Text");
    text.SetName(textName);
    label = text.GetComponent<Text>();
    return button;
}

std::vector<Image*> DigitRow(Node& parent, const std::string& name, const std::string& digitName,
                             Vec2 position, float digitHeight) {
    Node& row = parent.AddChild(name);
    row.SetLocalPosition(position);
    const float width = digitHeight * 0.68f;
    std::vector<Image*> digits;
    for (size_t i = 0; i < InfiniteAccountPanel::kDigits; ++i) {
        const float x = (static_cast<float>(i) - 3.0f) * width;
        Image& digit =
            Ui::Picture(row, digitName + std::to_string(i), "Infinite/num_0", {width, digitHeight}, {x, 0});
        digit.SetRaycastTarget(false);
        digits.push_back(&digit);
    }
    return digits;
}

} // namespace

InfiniteAddLifePanel& BuildAddLifePanel(Node& canvas) {
    Node* card = nullptr;
    Node& node = PanelFrame(canvas, "InfiniteAddLifePanel", {580.0f, 620.0f}, card);
    InfiniteAddLifePanel& panel = node.AddComponent<InfiniteAddLifePanel>();
    InfiniteAddLifePanel::Parts parts;
    parts.TitleText = &Ui::Label(*card, "TitleText", "", 52, Palette::Ink(), {500.0f, 80.0f}, {0.0f, 220.0f});
    parts.TitleText->SetBold(true);
    parts.TitleText->SetBestFit(true);
    Ui::Panel(*card, "HeartGlow", {220.0f, 220.0f}, Color::Rgb(0xE0564B, 0.15f), 110.0f, {0.0f, 50.0f})
        .SetRaycastTarget(false);
    Ui::Picture(*card, "Heart", InfiniteLooks::kLightHeart, {170.0f, 170.0f}, {0.0f, 50.0f})
        .SetRaycastTarget(false);
    parts.GetButton =
        &WideButton(*card, "GetButton", "GetText", Palette::Action(), {0.0f, -130.0f}, parts.GetText);
    Node& get = parts.GetButton->GetNode();
    Ui::Picture(get, "Icon", "Props/video", {66.0f, 66.0f}, {-140.0f, 0.0f}).SetRaycastTarget(false);
    get.Find("GetText")->SetLocalPosition({30.0f, 0.0f});
    get.Find("GetText")->SetSize({300.0f, 100.0f});
    parts.SkipButton =
        &WideButton(*card, "SkipButton", "SkipText", Palette::Secondary(), {0.0f, -250.0f}, parts.SkipText);
    panel.SetParts(parts);
    return panel;
}

InfiniteAccountPanel& BuildAccountPanel(Node& canvas) {
    Node* card = nullptr;
    Node& node = PanelFrame(canvas, "InfiniteAccountPanel", {600.0f, 860.0f}, card);
    InfiniteAccountPanel& panel = node.AddComponent<InfiniteAccountPanel>();
    InfiniteAccountPanel::Parts parts;
    parts.NumberSprites = InfiniteLooks::NumberSprites();

    parts.HighScoreObject = &card->AddChild("HighScoreObject");
    parts.HighScoreObject->SetLocalPosition({0.0f, 470.0f});
    Ui::Picture(*parts.HighScoreObject, "Ribbon", "Rewards/ribbon", {500.0f, 130.0f}).SetRaycastTarget(false);
    parts.HighScoreTipsImage =
        &Ui::Picture(*parts.HighScoreObject, "HighScoreTipsImage", "", {420.0f, 100.0f});
    parts.HighScoreObject->SetActive(false);

    parts.CurrentScoreText = &Ui::Picture(*card, "CurrentScoreText", "", {240.0f, 60.0f}, {0.0f, 330.0f});
    parts.CurrentScoreImages = DigitRow(*card, "CurrentScoreImages", "CurrentScore", {0.0f, 240.0f}, 104.0f);
    parts.HighScoreText = &Ui::Picture(*card, "HighScoreText", "", {240.0f, 60.0f}, {0.0f, 130.0f});
    parts.HighScoreImages = DigitRow(*card, "HighScoreImages", "HighScore", {0.0f, 60.0f}, 70.0f);

    Image& pill =
        Ui::Panel(*card, "DiamondRow", {360.0f, 90.0f}, Palette::BackgroundDeep(), 45.0f, {0.0f, -60.0f});
    pill.SetRaycastTarget(false);
    Ui::Picture(pill.GetNode(), "Icon", "Head/diamond", {64.0f, 64.0f}, {-130.0f, 0.0f})
        .SetRaycastTarget(false);
    parts.DiamondImages = DigitRow(pill.GetNode(), "DiamondImages", "Diamond", {60.0f, 0.0f}, 52.0f);

    parts.NewGameButton = &WideButton(*card, "NewGameButton", "NewGameText", Palette::Action(),
                                      {0.0f, -200.0f}, parts.NewGameText);
    parts.HomeButton =
        &WideButton(*card, "HomeButton", "HomeText", Palette::Secondary(), {0.0f, -330.0f}, parts.HomeText);
    for (Image* image : {parts.HighScoreTipsImage, parts.HighScoreText, parts.CurrentScoreText}) {
        image->SetRaycastTarget(false);
    }
    panel.SetParts(parts);
    return panel;
}

} // namespace Quenbrook::InfiniteUi
