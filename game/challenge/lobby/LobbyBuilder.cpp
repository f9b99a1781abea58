#include "game/challenge/lobby/LobbyBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/lobby/ChallengeDialog.h"
#include "game/challenge/lobby/ChallengeInfoDialog.h"
#include "game/challenge/lobby/ChallengeRules.h"
#include "game/challenge/rank/ChallengeBoxDialog.h"
#include "game/challenge/rank/RankBuilder.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"

namespace Quenbrook::ChallengeUi {

namespace {

struct RoundRow {
    Text* Remain = nullptr;
    Button* Play = nullptr;
    Button* Soon = nullptr;
};

RoundRow BuildRoundRow(Node& back, int round, const char* hours, float y) {
    const std::string n = std::to_string(round);
    Image& row = Ui::Panel(back, "Round" + n, {580, 170}, Palette::BackgroundDeep(), 28, {0, y});
    row.SetRaycastTarget(false);
    Node& node = row.GetNode();
    Ui::Label(node, "TextRound", "Ronda " + n, 38, Palette::Gold(), {300, 56}, {-120, 40}).SetBold(true);
    Ui::Label(node, "TextHours", hours, 28, Palette::InkSoft(), {300, 44}, {-120, -8});
    RoundRow r;
    r.Remain = &Ui::Label(node, "RemainText" + n, "", 30, Palette::Light(), {300, 44}, {-120, -52});
    r.Remain->SetBold(true);
    r.Play = &Ui::RoundButton(node, "PlayButton" + n, "Jugar", {220, 100}, Palette::Action(), {160, 0});
    r.Soon = &Ui::RoundButton(node, "SoonButton" + n, "Pronto", {220, 100}, Color::Rgb(0x5B6478), {160, 0});
    return r;
}

ChallengeInfoDialog& BuildInfoDialog(Node& layer) {
    ChallengeInfoDialog& dialog = Ui::Dialog<ChallengeInfoDialog>(layer, "ChallengeInfoDialog", {640, 1080});
    Node& back = *dialog.GetFrameParts().BackImage;
    Ui::Label(back, "TextTitle", ChallengeRules::kTitle, 46, Palette::Gold(), {560, 70}, {0, 470})
        .SetBold(true);
    Node& scroll = back.AddChild("ScrollView");
    scroll.SetSize({580, 820});
    scroll.SetLocalPosition({0, 20});
    Text& rules = Ui::Label(scroll, "TextRank", ChallengeRules::kRules, 28, Palette::Light(), {570, 820});
    rules.SetAlign(TextAlign::Left);
    rules.SetVerticalAlign(TextVerticalAlign::Top);
    rules.SetLineSpacing(1.1f);
    ChallengeInfoDialog::Parts parts;
    parts.BtClose = &Ui::RoundButton(back, "BtClose", "Entendido", {320, 100}, Palette::Action(), {0, -460});
    dialog.SetParts(parts);
    dialog.Bind();
    return dialog;
}

} // namespace

ChallengeDialog& BuildLobby(Node& layer) {
    ChallengeDialog& dialog = Ui::Dialog<ChallengeDialog>(layer, "ChallengeDialog", {640, 1000});
    Node& back = *dialog.GetFrameParts().BackImage;
    ChallengeDialog::Parts parts;
    // Soft glows behind the title; they step aside while a sub-dialog covers the lobby.
    parts.EftGO[0] =
        &Ui::Panel(back, "EftGO1", {260, 260}, Color::Rgb(0xE5484D, 0.25f), 130, {-200, 400}).GetNode();
    parts.EftGO[1] =
        &Ui::Panel(back, "EftGO2", {200, 200}, Color::Rgb(0xF2C230, 0.22f), 100, {210, 420}).GetNode();
    parts.EftGO[2] =
        &Ui::Panel(back, "EftGO3", {160, 160}, Color::Rgb(0x6C4FE0, 0.25f), 80, {0, 330}).GetNode();
    for (Node* effect : parts.EftGO) {
        effect->GetComponent<Image>()->SetRaycastTarget(false);
    }
    parts.TextTitle =
        &Ui::Label(back, "TextTitle", "Desafío diario", 52, Palette::Gold(), {460, 76}, {0, 420});
    parts.TextTitle->SetBold(true);
    parts.Close = &Ui::RoundButton(back, "Close", "X", {80, 80}, Palette::Danger(), {270, 450});
    parts.Info = &Ui::RoundButton(back, "Info", "?", {80, 80}, Palette::Secondary(), {-270, 450});

    Image& hearts = Ui::Panel(back, "Hearts", {580, 110}, Palette::BackgroundDeep(), 28, {0, 300});
    hearts.SetRaycastTarget(false);
    Ui::Picture(hearts.GetNode(), "Heart", "Challenge/heart", {76, 76}, {-220, 0}).SetRaycastTarget(false);
    parts.HeartText =
        &Ui::Label(hearts.GetNode(), "HeartText", "X3", 40, Palette::Light(), {120, 60}, {-130, 0});
    parts.HeartText->SetBold(true);
    parts.HeartAddText =
        &Ui::Label(hearts.GetNode(), "HeartAddText", "+1", 36, Color::Rgb(0x8FE3A0), {80, 50}, {-220, 40});
    parts.HeartAddText->SetBold(true);
    parts.More =
        &Ui::RoundButton(hearts.GetNode(), "More", "+1 vídeo", {230, 84}, Palette::Action(), {150, 0});

    RoundRow first = BuildRoundRow(back, 1, "08:00 - 11:30", 130);
    RoundRow next = BuildRoundRow(back, 2, "20:00 - 23:30", -60);
    parts.RemainText1 = first.Remain;
    parts.PlayButton1 = first.Play;
    parts.SoonButton1 = first.Soon;
    parts.RemainText2 = next.Remain;
    parts.PlayButton2 = next.Play;
    parts.SoonButton2 = next.Soon;
    Ui::Label(back, "TextRules", "Tres corazones al día · 5 puntos por acierto", 26, Palette::InkSoft(),
              {580, 44}, {0, -200});
    parts.Rank = &Ui::RoundButton(back, "Rank", "Clasificación", {400, 110}, Palette::Gold(), {0, -350},
                                  Palette::Ink());

    // The sub-dialogs come after the lobby, so they are drawn over it.
    parts.InfoDialog = &BuildInfoDialog(layer);
    ChallengeBoxDialog& box = BuildBoxDialog(layer);
    parts.RankDialog = &BuildRankDialog(layer, box);
    // The box opens over the rank dialog.
    box.GetNode().SetAsLastSibling();
    dialog.SetParts(parts);
    dialog.Bind();
    return dialog;
}

} // namespace Quenbrook::ChallengeUi
