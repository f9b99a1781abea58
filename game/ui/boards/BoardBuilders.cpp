#include "game/ui/boards/BoardBuilders.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/AnswerItem.h"
#include "game/ui/boards/BoardPictures.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/boards/ShowImagePanel.h"

namespace Quenbrook {

namespace {

// Spaced so that four buttons at rest (scale 0.8, 96 units tall) keep a clear gap for a thumb.
constexpr Vec2 kFourAnswerLayout[] = {{0, 360}, {0, 250}, {0, 140}, {0, 30}};
constexpr Vec2 kPictureSize{400, 250};
constexpr float kCaptionOutline = 2.0f;
// Beside the picture's lower corner, clear of the verdict badge above it.
constexpr Vec2 kMagnifierPosition{258, -12};

} // namespace

ShowImagePanel& BuildShowImagePanel(Node& canvas) {
    Node& node = canvas.AddChild("ShowImagePanel");
    node.SetStretch(true);
    // Above the boards (whose sort orders are 1 and 5), below the tutorial mask.
    node.SetSortOrder(kShowImagePanelSortOrder);
    ShowImagePanel& panel = node.AddComponent<ShowImagePanel>();
    Image& backdrop = Ui::Panel(node, "PanelImage", {}, Palette::Backdrop());
    backdrop.GetNode().SetStretch(true);
    panel.SetParts(
        {.PanelImage = &backdrop.GetNode(), .ShowImage = &Ui::Picture(node, "ShowImage", "", kPictureSize)});
    // A tap anywhere closes the view, the picture included.
    Image& close = Ui::Panel(node, "CloseButton", {}, Color::Clear());
    close.GetNode().SetStretch(true);
    close.GetNode().AddComponent<Button>().AddListener([&panel] { panel.OnClickCloseButton(); });
    node.SetActive(false);
    return panel;
}

QuestionBoard& BuildHeldQuestionBoard(Node& canvas, Vec2 position, float scale) {
    Node& holder = canvas.AddChild("QuestionHolder");
    holder.SetLocalPosition(position);
    holder.SetLocalScale(scale);
    holder.SetSize(kQuestionBoardSize);
    return BuildQuestionBoard(holder, nullptr);
}

QuestionBoard& BuildQuestionBoard(Node& parent, ShowImagePanel* panel) {
    Node& node = parent.AddChild("QuestionBoard");
    node.SetSize(kQuestionBoardSize);
    node.SetLocalPosition(QuestionBoard::kTextBoardPos);
    node.SetSortOrder(QuestionBoard::kNormalSortOrder);
    QuestionBoard& board = node.AddComponent<QuestionBoard>();
    QuestionBoard::Parts parts;

    parts.BackSpr = BoardPictures::BackSpr();
    parts.BackFrameSpr = BoardPictures::BackFrameSpr();
    parts.QuesSpr = BoardPictures::QuesSpr();
    parts.RightSpr = BoardPictures::RightSpr();
    parts.WrongSpr = BoardPictures::WrongSpr();
    parts.Orlam_0_BackSpr = BoardPictures::Orlam_0_BackSpr;
    parts.Orlam_0_BackFrameSpr = BoardPictures::Orlam_0_BackFrameSpr;
    parts.Orlam_0_BackQuesSpr = BoardPictures::Orlam_0_BackQuesSpr;
    parts.Orlam_0_RightSpr = BoardPictures::Orlam_0_RightSpr;
    parts.Orlam_0_WrongSpr = BoardPictures::Orlam_0_WrongSpr;
    parts.SpriteNet = BoardPictures::SpriteNet;

    // The background takes the taps of the board's own button.
    parts.ImgBack = &Ui::Picture(node, "ImgBack", parts.BackSpr[0], kQuestionBoardSize);
    parts.ImgBack->SetPreserveAspect(false);
    parts.ImgBack->SetRaycastTarget(true);
    parts.ImageFrame = &Ui::Picture(node, "ImageFrame", parts.BackFrameSpr[0], kQuestionBoardSize);
    parts.ImageFrame->SetPreserveAspect(false);

    Text& tips = Ui::Label(node, "TextTips", "", 36, Palette::Ink(), {570, 400});
    tips.SetBestFit(true);
    tips.SetLineSpacing(1.15f);
    // The light "Pregunta:" caption reads on the light boards by this dark edge.
    tips.SetOutline(Palette::Ink(), kCaptionOutline);
    parts.TextTips = &tips;

    parts.ImageTips = &Ui::Picture(node, "ImageTips", parts.SpriteNet, kPictureSize, {0, 85});
    parts.BigImageObject =
        &Ui::Picture(node, "BigImageObject", BoardPictures::BigImageMarker, {60, 60}, kMagnifierPosition)
             .GetNode();
    Text& net = Ui::Label(node, "TextNet", "", 28, Palette::Danger(), {560, 44}, {0, -62});
    net.SetBestFit(true);
    parts.TextNet = &net;

    parts.TipsImage = &Ui::Picture(node, "TipsImage", parts.QuesSpr[0], {600, 140}, {0, -158});
    parts.TipsImage->SetPreserveAspect(false);
    Text& tips2 = Ui::Label(parts.TipsImage->GetNode(), "TextTips2", "", 32, Palette::Ink(), {560, 124});
    tips2.SetBestFit(true);
    tips2.SetOutline(Palette::Light(), 2.0f);
    parts.TextTips2 = &tips2;

    Node& states = node.AddChild("StatesGroup");
    states.SetLocalPosition({236, 196});
    states.SetSize({160, 180});
    states.SetAlpha(0.0f);
    parts.CanvasGroup = &states;
    parts.ImgStates = &Ui::Picture(states, "ImgStates", parts.RightSpr[0], {120, 120}, {0, 20});
    Text& caption = Ui::Label(states, "TextStates", "", 28, Palette::Light(), {220, 40}, {0, -62});
    caption.SetBold(true);
    caption.SetOutline(Palette::Ink(), 3.0f);
    parts.TextStates = &caption;

    if (panel) {
        board.SetShowImagePanel(*panel);
    }
    Button& button = node.AddComponent<Button>();
    button.AddListener([&board] { board.OnClickBigImageButton(); });
    button.SetInteractable(false);
    parts.BtSelf = &button;
    board.SetParts(parts);
    return board;
}

AnswerBoard& BuildAnswerBoard(Node& parent, Vec2 position) {
    Node& node = parent.AddChild("AnswerBoard");
    node.SetLocalPosition(position);
    node.SetSize({kAnswerButtonSize.x, 480});
    AnswerBoard& board = node.AddComponent<AnswerBoard>();
    AnswerBoard::Parts parts;
    parts.NormalSprites = BoardPictures::NormalSprites();
    parts.BetweenSprites = BoardPictures::BetweenSprites();
    parts.LightSprites = BoardPictures::LightSprites();
    parts.RightSprites = BoardPictures::RightSprites();
    parts.WrongSprites = BoardPictures::WrongSprites();

    for (int i = 0; i < 4; ++i) {
        Image& face = Ui::Picture(node, "Answer" + std::to_string(i), parts.NormalSprites[0],
                                  kAnswerButtonSize, kFourAnswerLayout[i]);
        face.SetPreserveAspect(false);
        face.SetRaycastTarget(true);
        Node& button = face.GetNode();
        button.SetSortOrder(AnswerBoard::kNormalSortOrder);
        button.SetLocalScale(AnswerItem::kRestScale);

        AnswerItem& item = button.AddComponent<AnswerItem>();
        Image& light = Ui::Picture(button, "ImgHtip", parts.LightSprites[0], kAnswerButtonSize);
        light.SetPreserveAspect(false);
        light.GetNode().SetAlpha(0.0f);
        // Sized for the button at rest: 44 on a 0.8 button reads as 35 on the screen.
        Text& text = Ui::Label(button, "TextAnswer", "", 44, Palette::Ink(), {560, 100});
        text.SetBold(true);
        text.SetBestFit(true);
        text.SetOutline(Palette::Light(), 2.0f);
        Button& tap = button.AddComponent<Button>();
        tap.AddListener([&item] { item.OnClickBtAnswer(); });
        item.SetParts({.ImgSelf = &face,
                       .BtSelf = &tap,
                       .TextAnswer = &text,
                       .ImgHtip = &light,
                       .ImgHtipCanvasGroup = &light.GetNode(),
                       .Board = &board});
        parts.AnswerList.push_back(&item);
    }
    board.SetParts(parts);
    return board;
}

} // namespace Quenbrook
