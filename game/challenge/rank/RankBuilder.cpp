#include "game/challenge/rank/RankBuilder.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/rank/ChallengeBoxDialog.h"
#include "game/challenge/rank/ChallengeRankDialog.h"
#include "game/challenge/rank/ChallengeRankItem.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/head/GameHeadBuilder.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook::ChallengeUi {

namespace {

constexpr float kLineWidth = 600.0f;
constexpr float kLineHeight = 76.0f;
constexpr float kLineStep = 82.0f;
constexpr float kFirstLineY = 290.0f;

Text& DiamondCounter(Node& parent, Vec2 position, Node*& icon) {
    Image& panel = Ui::Panel(parent, "ShopDiamond", {200, 60}, Palette::BackgroundDeep(), 30, position);
    panel.SetRaycastTarget(false);
    icon = &Ui::Picture(panel.GetNode(), "Diamond", "Head/diamond", {46, 46}, {-70, 0}).GetNode();
    Text& text = Ui::Label(panel.GetNode(), "TextCurDiamond", "0", 32, Palette::Light(), {130, 56}, {25, 0});
    text.SetBold(true);
    return text;
}

ChallengeRankItem& BuildLine(Node& parent, const std::string& name, Vec2 position, Color back) {
    Image& face = Ui::Panel(parent, name, {kLineWidth, kLineHeight}, back, 20, position);
    face.SetRaycastTarget(false);
    Node& node = face.GetNode();
    ChallengeRankItem& item = node.AddComponent<ChallengeRankItem>();
    ChallengeRankItem::Parts parts;
    parts.ImageUpBg = &Ui::Panel(node, "ImageUpBg", {kLineWidth, 4}, Palette::Gold(), 2, {0, 36}).GetNode();
    parts.ImageDownBg =
        &Ui::Panel(node, "ImageDownBg", {kLineWidth, 4}, Palette::Gold(), 2, {0, -36}).GetNode();
    parts.ImageMine = &Ui::Panel(node, "ImageMine", {10, 70}, Color::Rgb(0xEFFF42), 5, {-292, 0}).GetNode();
    parts.ImageMedal = &Ui::Picture(node, "ImageMedal", "Challenge/medal_1", {62, 62}, {-250, 0});
    parts.TextRank = &Ui::Label(node, "TextRank", "", 30, Palette::Light(), {100, 60}, {-250, 0});
    parts.TextRank->SetBold(true);
    parts.TextRank->SetBestFit(true);
    Image& head = Ui::Panel(node, "HeadButton", {62, 62}, Palette::Secondary(), 31, {-170, 0});
    parts.HeadButton = &head.GetNode().AddComponent<Button>();
    parts.HeadIcon = &Ui::Label(head.GetNode(), "HeadIcon", "", 30, Palette::Light(), {62, 62});
    parts.HeadIcon->SetRichText(false);
    parts.TextNick = &Ui::Label(node, "TextNick", "", 30, Palette::Light(), {210, 60}, {-20, 0});
    parts.TextNick->SetRichText(false);
    parts.TextNick->SetBestFit(true);
    parts.TextNick->SetWrap(false);
    parts.TextNick->SetAlign(TextAlign::Left);
    parts.TextScore = &Ui::Label(node, "TextScore", "", 30, Palette::Light(), {100, 60}, {130, 0});
    parts.TextScore->SetBold(true);
    Image& gift = Ui::Panel(node, "GiftButton", {116, 70}, Color::Rgb(0x2E2A5A), 20, {235, 0});
    parts.GiftButton = &gift.GetNode().AddComponent<Button>();
    parts.ImageDiamond =
        &Ui::Picture(gift.GetNode(), "ImageDiamond", "Head/diamond", {36, 36}, {-32, 0}).GetNode();
    parts.ImageDiamond->GetComponent<Image>()->SetRaycastTarget(false);
    parts.TextDiamond =
        &Ui::Label(gift.GetNode(), "TextDiamond", "", 26, Palette::Light(), {70, 50}, {20, 0});
    parts.TextDiamond->SetBold(true);
    parts.ImageBox = &Ui::Picture(gift.GetNode(), "ImageBox", "Tasks/chest_bottom_0", {80, 50});
    parts.ImageBox->SetRaycastTarget(false);
    parts.ImageBoxOpen = &Ui::Picture(gift.GetNode(), "ImageBoxOpen", "Tasks/chest_top_0", {80, 50});
    parts.ImageBoxOpen->SetRaycastTarget(false);
    item.SetParts(parts);
    item.Bind();
    return item;
}

} // namespace

ChallengeBoxDialog& BuildBoxDialog(Node& layer) {
    ChallengeBoxDialog& dialog = Ui::Dialog<ChallengeBoxDialog>(layer, "ChallengeBoxDialog", {660, 760});
    Node& back = *dialog.GetFrameParts().BackImage;
    ChallengeBoxDialog::Parts parts;
    Text& title =
        Ui::Label(back, "TextTitle", "¡Premio de la semana!", 46, Palette::Gold(), {600, 70}, {0, 310});
    title.SetBold(true);
    parts.TextTitle = &title.GetNode();
    Node* icon = nullptr;
    parts.TextCurDiamond = &DiamondCounter(back, {0, 240}, icon);
    parts.ShopDiamond = parts.TextCurDiamond->GetNode().Parent();
    parts.DiamondTarget = icon;
    parts.ImageBoxStayEft =
        &Ui::Panel(back, "ImageBoxStayEft", {300, 300}, Color::Rgb(0xFFF2A8, 0.35f), 150, {0, 40}).GetNode();
    parts.ImageBoxOpenEft =
        &Ui::Panel(back, "ImageBoxOpenEft", {420, 420}, Color::Rgb(0xFFFFFF, 0.45f), 210, {0, 60}).GetNode();
    for (Node* effect : {parts.ImageBoxStayEft, parts.ImageBoxOpenEft}) {
        effect->GetComponent<Image>()->SetRaycastTarget(false);
    }
    Image& box = Ui::Picture(back, "ImageBox", "Tasks/chest_bottom_0", {160, 100}, {0, 40});
    box.SetRaycastTarget(true);
    box.GetNode().AddComponent<Button>();
    parts.ImageBox = &box;
    Node& list = back.AddChild("RewardListGO");
    list.SetSize({660, 260});
    list.SetLocalPosition({0, -20});
    parts.RewardListGO = &list;
    for (int i = 0; i < RewardRing::kSlots; ++i) {
        Image& slot = Ui::Panel(list, "RewardItem" + std::to_string(i), {170, 170}, Palette::BackgroundDeep(),
                                30, ChallengeBoxDialog::kRewardPosArr[static_cast<size_t>(i)]);
        ChallengeBoxDialog::Slot s;
        s.Root = &slot.GetNode();
        s.ImageSelect = &Ui::Panel(slot.GetNode(), "ImageSelect", {186, 186}, Palette::Gold(), 36).GetNode();
        s.ImageSelect->GetComponent<Image>()->SetRaycastTarget(false);
        s.ImageSelect->SetSortOrder(-1);
        s.ImageReward = &Ui::Picture(slot.GetNode(), "ImageReward", "Head/diamond", {96, 96}, {0, 20});
        s.ImageReward->SetRaycastTarget(false);
        s.TextNum = &Ui::Label(slot.GetNode(), "TextNum", "", 34, Palette::Light(), {160, 50}, {0, -56});
        s.TextNum->SetBold(true);
        s.Tap = &slot.GetNode().AddComponent<Button>();
        parts.RewardItemList[static_cast<size_t>(i)] = s;
    }
    Node& one = back.AddChild("RewardOne");
    one.SetLocalPosition({0, 40});
    parts.RewardOne = &one;
    parts.ImageRewardOne = &Ui::Picture(one, "ImageRewardOne", "Head/diamond", {150, 150});
    parts.TextRewardOneNum =
        &Ui::Label(one, "TextRewardOneNum", "", 44, Palette::Light(), {300, 60}, {0, -110});
    parts.TextRewardOneNum->SetBold(true);
    Text& tip = Ui::Label(back, "ImageTip", "Elige tu premio y pulsa Recoger", 28, Palette::InkSoft(),
                          {600, 50}, {0, -190});
    parts.ImageTip = &tip.GetNode();
    parts.BtConfirm =
        &Ui::RoundButton(back, "BtConfirm", "Recoger", {320, 110}, Palette::Action(), {0, -290});
    parts.BtShare =
        &Ui::RoundButton(back, "BtShare", "Compartir", {240, 90}, Palette::Secondary(), {220, -290})
             .GetNode();
    parts.m_goldFly = &HeadUi::BuildGoldFly(layer, "BoxGoldFly");
    dialog.SetParts(parts);
    dialog.Bind();
    return dialog;
}

ChallengeRankDialog& BuildRankDialog(Node& layer, ChallengeBoxDialog& box) {
    ChallengeRankDialog& dialog = Ui::Dialog<ChallengeRankDialog>(layer, "ChallengeRankDialog", {680, 1110});
    Node& back = *dialog.GetFrameParts().BackImage;
    // Clear of the banner at the foot of the screen.
    back.SetLocalPosition({0, 45});
    ChallengeRankDialog::Parts parts;
    parts.Back = &Ui::RoundButton(back, "Back", "<", {90, 90}, Palette::Secondary(), {-280, 515});
    Ui::Label(back, "TextTitle", "Clasificación", 44, Palette::Gold(), {360, 64}, {0, 515}).SetBold(true);
    parts.TextCurDiamond = &DiamondCounter(back, {220, 440}, parts.DiamondIcon);
    parts.TextDay = &Ui::Label(back, "TextDay", "", 32, Palette::Ink(), {260, 56}, {-180, 440});
    parts.TextDay->SetBold(true);
    Image& today = Ui::Panel(back, "BtToday", {300, 80}, Color::Rgb(0x6C4FE0), 24, {-155, 360});
    parts.BtToday = &today.GetNode().AddComponent<Button>();
    parts.TextToday = &Ui::Label(today.GetNode(), "TextToday", "", 30, Palette::Light(), {290, 70});
    parts.TextToday->SetBold(true);
    Image& week = Ui::Panel(back, "BtWeek", {300, 80}, Color::Rgb(0x2E2A5A), 24, {155, 360});
    parts.BtWeek = &week.GetNode().AddComponent<Button>();
    parts.TextWeek = &Ui::Label(week.GetNode(), "TextWeek", "", 30, Palette::Light(), {290, 70});
    parts.TextWeek->SetBold(true);
    parts.TextTip = &Ui::Label(back, "TextTip", "", 34, Palette::Ink(), {580, 200}, {0, 0});
    Node& scroll = back.AddChild("ScrollView");
    scroll.SetSize({kLineWidth, kLineStep * ChallengeRankDialog::kLines});
    parts.ScrollView = &scroll;
    for (int i = 0; i < ChallengeRankDialog::kLines; ++i) {
        const Color tint = i < 3 ? Color::Rgb(0x3A3470) : Color::Rgb(0x2A2752);
        parts.RankItems[static_cast<size_t>(i)] =
            &BuildLine(scroll, "RankItem" + std::to_string(i),
                       {0, kFirstLineY - kLineStep * static_cast<float>(i)}, tint);
    }
    parts.MineRankItem = &BuildLine(back, "MineRankItem", {0, -530}, Color::Rgb(0x4A3A10));
    parts.MineRankItem->GetNode().SetActive(false);
    parts.BoxDialog = &box;
    parts.m_goldFly = &HeadUi::BuildGoldFly(layer, "RankGoldFly");
    dialog.SetParts(parts);
    dialog.Bind();
    return dialog;
}

} // namespace Quenbrook::ChallengeUi
