#include "game/faith/panel/FaithSubPanelBuilders.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "engine/ui/Text.h"
#include "game/faith/panel/FaithCardPanels.h"
#include "game/faith/panel/FaithPanelParts.h"
#include "game/faith/panel/FaithTaskPanel.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/Palette.h"

namespace Quenbrook {

namespace {

using namespace FaithPanelParts;

constexpr Vec2 kTileSize{138.0f, 194.0f};

const FaithCardPictures& CardPictures() {
    static const FaithCardPictures pictures = [] {
        FaithCardPictures p;
        for (int i = 0; i < FaithCards::kCardCount; ++i) {
            p.CardSpriteList[static_cast<size_t>(i)] =
                "Faith/faith_card_" + std::to_string(FaithCards::kFirstCard + i);
        }
        for (int i = 0; i < 4; ++i) {
            p.LockedCardSpriteList[static_cast<size_t>(i)] = "Faith/faith_card_back_" + std::to_string(i);
        }
        return p;
    }();
    return pictures;
}

const FaithTaskPictures& TaskPictures() {
    static const FaithTaskPictures pictures{
        .TaskIconSpriteList = {"Faith/faith_task_online", "Faith/faith_task_chapter", "Faith/faith_task_prop",
                               "Faith/faith_task_signin", "Faith/faith_task_friends"},
        .SignInSpriteList = {"Faith/faith_day_open", "Faith/faith_day_signed"},
        .ButtonSpriteList = {"Faith/faith_button_on", "Faith/faith_button_off"},
    };
    return pictures;
}

Button& CloseButton(Node& bg, Vec2 at) {
    Button& close = Ui::RoundButton(bg, "CloseButton", "X", {84.0f, 84.0f}, Palette::Danger(), at);
    return close;
}

// A button that wears the enabled and disabled pictures.
Button& PictureButton(Node& parent, const std::string& name, const std::string& label, Vec2 size, Vec2 at,
                      const std::string& labelName) {
    Image& image = Ui::Picture(parent, name, TaskPictures().ButtonSpriteList[0], size, at);
    image.SetRaycastTarget(true);
    Text& text = Caption(image.GetNode(), labelName, label, 28, Palette::Light(), size);
    text.SetBold(true);
    return image.GetNode().AddComponent<Button>();
}

FaithCardPanel& BuildCardPanel(Node& panel) {
    FaithCardPanel& gallery = SubPanel<FaithCardPanel>(panel, "FaithCardPanel", {660.0f, 1000.0f});
    Node& bg = *gallery.GetFrameParts().BackImage;
    Caption(bg, "TitleText", TextOf("faith_cards_title", "Mis cartas"), 40, Palette::Ink(), {500.0f, 60.0f},
            {0.0f, 440.0f})
        .SetBold(true);
    std::vector<FaithCard*> cards;
    for (int i = 0; i < FaithCards::kCardCount; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        Node& tile = bg.AddChild("FaithCard" + std::to_string(i));
        tile.SetSize(kTileSize);
        tile.SetLocalPosition(
            {(static_cast<float>(column) - 1.0f) * 190.0f, 300.0f - static_cast<float>(row) * 215.0f});
        Image& face = Decoration(tile, "CardImage", "", kTileSize);
        Image& locked = Decoration(tile, "LockedImage", "", kTileSize);
        FaithCard& card = tile.AddComponent<FaithCard>();
        card.SetParts(&face, &locked, &CardPictures());
        cards.push_back(&card);
    }
    gallery.SetCards(std::move(cards));
    CloseButton(bg, {280.0f, 450.0f}).AddListener([&gallery] { gallery.OnClickCloseButton(); });
    return gallery;
}

FaithCardGotPanel& BuildCardGotPanel(Node& panel, std::function<Vec2()> galleryButton) {
    FaithCardGotPanel& reveal = SubPanel<FaithCardGotPanel>(panel, "FaithCardGotPanel", {560.0f, 760.0f});
    Node& bg = *reveal.GetFrameParts().BackImage;
    Caption(bg, "TitleText", TextOf("faith_card_new", "¡Carta nueva!"), 40, Palette::Ink(), {500.0f, 60.0f},
            {0.0f, 320.0f})
        .SetBold(true);
    Image& picture = Ui::Picture(bg, "CardImage", CardPictures().LockedCardSpriteList[0], {180.0f, 252.0f});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(true);
    Button& card = picture.GetNode().AddComponent<Button>();
    card.AddListener([&reveal] { reveal.ChooseCardEvent(); });
    reveal.SetParts(&card, &picture, &CardPictures(), std::move(galleryButton));
    return reveal;
}

FaithTaskItem& BuildTaskItem(Node& bg, int index) {
    Image& row = Ui::Panel(bg, "FaithTaskItem" + std::to_string(index), {600.0f, 130.0f},
                           Palette::PanelEdge(), 22, {0.0f, -20.0f - static_cast<float>(index) * 145.0f});
    row.SetRaycastTarget(false);
    Node& node = row.GetNode();
    FaithTaskItem::Parts parts;
    parts.IconImage = &Decoration(node, "IconImage", "", {90.0f, 90.0f}, {-240.0f, 0.0f});
    parts.NameText = &Caption(node, "NameText", "", 24, Palette::Ink(), {320.0f, 40.0f}, {-20.0f, 28.0f});
    parts.NameText->SetBold(true);
    parts.NameText->SetAlign(TextAlign::Left);
    parts.DescText =
        &Caption(node, "DescText", "", 20, Palette::InkSoft(), {320.0f, 56.0f}, {-20.0f, -22.0f});
    parts.DescText->SetAlign(TextAlign::Left);
    parts.GotButton = &PictureButton(node, "GotButton", "", {150.0f, 80.0f}, {210.0f, 0.0f}, "GotText");
    parts.GotText = node.Find("GotButton/GotText")->GetComponent<Text>();
    FaithTaskItem& item = node.AddComponent<FaithTaskItem>();
    item.SetParts(parts, &TaskPictures());
    parts.GotButton->AddListener([&item] { item.OnClickGotButton(); });
    node.SetActive(false);
    return item;
}

FaithTaskPanel& BuildTaskPanel(Node& panel, std::function<void()> closed) {
    FaithTaskPanel& tasks = SubPanel<FaithTaskPanel>(panel, "FaithTaskPanel", {660.0f, 1060.0f});
    Node& bg = *tasks.GetFrameParts().BackImage;
    // Clear of the banner along the bottom.
    bg.SetLocalPosition({0.0f, 50.0f});
    FaithTaskPanel::Parts parts;
    parts.TitleText = &Caption(bg, "TitleText", TextOf("faith_tasks_title", "Tareas de fe"), 40,
                               Palette::Ink(), {500.0f, 60.0f}, {0.0f, 470.0f});
    parts.TitleText->SetBold(true);
    for (int day = 0; day < 7; ++day) {
        const float x = (static_cast<float>(day) - 3.0f) * 88.0f;
        Image& tile = Decoration(bg, "SignInImage" + std::to_string(day), TaskPictures().SignInSpriteList[0],
                                 {80.0f, 96.0f}, {x, 360.0f});
        parts.SignInImageList.push_back(&tile);
        Text& reward = Caption(bg, "SignInText" + std::to_string(day), "", 22, Palette::Ink(), {84.0f, 30.0f},
                               {x, 292.0f});
        reward.SetBold(true);
        parts.SignInTextList.push_back(&reward);
    }
    parts.SignInButton =
        &PictureButton(bg, "SignInButton", "", {300.0f, 90.0f}, {0.0f, 190.0f}, "SignInText");
    parts.SignInText = bg.Find("SignInButton/SignInText")->GetComponent<Text>();
    for (int i = 0; i < 4; ++i) {
        parts.TaskItemList.push_back(&BuildTaskItem(bg, i));
    }
    tasks.SetParts(parts, &TaskPictures(), std::move(closed));
    parts.SignInButton->AddListener([&tasks] { tasks.OnClickSignInButton(); });
    CloseButton(bg, {280.0f, 480.0f}).AddListener([&tasks] { tasks.OnClickCloseButton(); });
    return tasks;
}

} // namespace

FaithSubPanels BuildFaithSubPanels(Node& panel, std::function<void()> taskPanelClosed,
                                   std::function<Vec2()> galleryButton) {
    FaithSubPanels sub;
    sub.CardPanel = &BuildCardPanel(panel);
    sub.TaskPanel = &BuildTaskPanel(panel, std::move(taskPanelClosed));
    sub.CardGotPanel = &BuildCardGotPanel(panel, std::move(galleryButton));
    return sub;
}

} // namespace Quenbrook
