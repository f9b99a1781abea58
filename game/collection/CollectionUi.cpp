#include "game/collection/CollectionUi.h"

#include <cmath>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectDialog.h"
#include "game/collection/CollectGift.h"
#include "game/collection/CollectItem.h"
#include "game/collection/CollectQuestionItem.h"
#include "game/collection/CollectQuestionPanel.h"
#include "game/collection/CollectionRules.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/UiFactory.h"
#include "game/ui/rewards/RewardDialog.h"

namespace Quenbrook::CollectionUi {

namespace {

constexpr Vec2 kPanel{680.0f, 1060.0f};
constexpr Vec2 kItemsView{620.0f, 820.0f};
constexpr Vec2 kTile{136.0f, 152.0f};
constexpr Vec2 kReviewPanel{680.0f, 1060.0f};
constexpr Vec2 kRowsView{636.0f, 820.0f};
constexpr Vec2 kRow{628.0f, 104.0f};
// The review's four columns: level, question, right answer, wrong answers.
constexpr float kLevelX = -268.0f;
constexpr float kQuestionX = -118.0f;
constexpr float kRightX = 78.0f;
constexpr float kWrongX = 232.0f;

void NoTaps(Image& image) {
    image.SetRaycastTarget(false);
}

// A shaded window that scrolls its content up and down; the content starts as tall as the window.
ScrollView& ScrolledList(Node& back, const std::string& name, const std::string& contentName, Vec2 size,
                         float y) {
    Image& frame = Ui::Panel(back, name, size, Color::Rgb(0x000000, 0.05f), 18.0f, {0.0f, y});
    ScrollView& view = frame.GetNode().AddComponent<ScrollView>();
    Node& content = frame.GetNode().AddChild(contentName);
    content.SetSize(size);
    view.SetContent(&content);
    return view;
}

CollectItem& MakeItem(Node& container, int index) {
    Image& glow = Ui::Panel(container, "Collect" + std::to_string(index), kTile, Palette::PanelEdge(), 20.0f);
    Node& node = glow.GetNode();
    CollectItem::Parts parts;
    Image& current = Ui::Panel(node, "BgImage", kTile + Vec2{10.0f, 10.0f}, Palette::Gold(), 24.0f);
    NoTaps(current);
    parts.BgImage = &current.GetNode();
    Image& face = Ui::Panel(node, "Face", kTile - Vec2{8.0f, 8.0f}, Palette::Light(), 16.0f);
    NoTaps(face);
    parts.ChapterImage = &Ui::Picture(node, "ChapterImage", "", {120.0f, 84.0f}, {0.0f, 24.0f});
    parts.ChapterImage->SetPreserveAspect(true);
    NoTaps(*parts.ChapterImage);

    Image& track =
        Ui::Panel(node, "DoingImage", {112.0f, 14.0f}, Color::Rgb(0x142842, 0.18f), 7.0f, {0.0f, -32.0f});
    NoTaps(track);
    parts.DoingImage = &track.GetNode();
    parts.FillImage = &Ui::Panel(track.GetNode(), "FillImage", {112.0f, 14.0f}, Palette::Action(), 7.0f);
    parts.FillImage->SetFillMethod(FillMethod::Horizontal);
    NoTaps(*parts.FillImage);

    Text& label = Ui::Label(node, "DescText", "", 22, Palette::Ink(), {126.0f, 34.0f}, {0.0f, -56.0f});
    label.SetBold(true);
    label.SetBestFit(true);
    parts.DescText = &label;

    Image& done = Ui::Panel(node, "DoneImage", {46.0f, 46.0f}, Palette::Action(), 23.0f, {50.0f, 58.0f});
    NoTaps(done);
    NoTaps(Ui::Panel(done.GetNode(), "Face", {38.0f, 38.0f}, Palette::Light(), 19.0f));
    NoTaps(Ui::Picture(done.GetNode(), "Check", "Rewards/check", {32.0f, 32.0f}));
    parts.DoneImage = &done.GetNode();

    Image& lock = Ui::Panel(node, "LockImage", kTile - Vec2{8.0f, 8.0f}, Color::Rgb(0x142842, 0.55f), 16.0f);
    NoTaps(lock);
    NoTaps(Ui::Picture(lock.GetNode(), "LockIcon", "Profile/lock", {52.0f, 52.0f}, {0.0f, 18.0f}));
    parts.LockImage = &lock.GetNode();
    // The label reads above the lock's shade.
    label.GetNode().SetAsLastSibling();

    CollectItem& item = node.AddComponent<CollectItem>();
    item.SetParts(parts);
    node.AddComponent<Button>().AddListener([&item] { item.OnClickItem(); });
    return item;
}

// The gift ready to open rocks and swells a little, over and over.
void AddReadyClip(ClipPlayer& player) {
    player.AddClip(CollectGift::kReadyClip, 1.2f, [](Node& node, float seconds) {
        const float t = seconds / 1.2f * 6.2831853f;
        node.SetLocalRotation(std::sin(t * 2.0f) * 8.0f);
        node.SetLocalScale(1.0f + 0.06f * std::sin(t));
    });
}

CollectGift& MakeGift(Node& container, int id) {
    Image& tile =
        Ui::Panel(container, "Gift" + std::to_string(id), kTile, Color::Rgb(0xF2B233, 0.35f), 20.0f);
    Node& node = tile.GetNode();
    CollectGift::Parts parts;
    parts.GiftImage = &Ui::Picture(node, "GiftImage", "Daily/gift", {96.0f, 96.0f}, {0.0f, 14.0f});
    NoTaps(*parts.GiftImage);
    Node& spine = node.AddChild("GiftSpine");
    spine.SetLocalPosition({0.0f, 14.0f});
    NoTaps(Ui::Picture(spine, "Glow", "Home/sparkle", {136.0f, 136.0f}));
    NoTaps(Ui::Picture(spine, "Gift", "Daily/gift_big", {104.0f, 104.0f}));
    parts.GiftSpine = &spine;
    parts.GiftClip = &spine.AddComponent<ClipPlayer>();
    AddReadyClip(*parts.GiftClip);

    Image& pill =
        Ui::Panel(node, "Reward", {112.0f, 34.0f}, Palette::BackgroundDeep(), 17.0f, {0.0f, -54.0f});
    NoTaps(pill);
    NoTaps(Ui::Picture(pill.GetNode(), "Diamond", "Head/diamond", {28.0f, 28.0f}, {-34.0f, 0.0f}));
    Text& amount =
        Ui::Label(pill.GetNode(), "Amount",
                  "+" + std::to_string(CollectGift::Diamonds(CollectionRules::GiftUnlockChapter(id))), 22,
                  Palette::Light(), {70.0f, 30.0f}, {14.0f, 0.0f});
    amount.SetBold(true);

    CollectGift& gift = node.AddComponent<CollectGift>();
    gift.SetParts(parts);
    node.AddComponent<Button>().AddListener([&gift] { gift.OnGiftButtonClick(); });
    return gift;
}

Text& Column(Node& row, const std::string& name, float x, float width, int size) {
    Text& text = Ui::Label(row, name, "", size, Palette::Ink(), {width, kRow.y - 12.0f}, {x, 0.0f});
    text.SetWrap(true);
    text.SetBestFit(true);
    return text;
}

CollectQuestionItem& MakeRow(Node& content, int row) {
    Image& back = Ui::Panel(content, "QuestionItem" + std::to_string(row), kRow,
                            row % 2 == 0 ? Palette::Light() : Palette::PanelEdge(), 14.0f);
    NoTaps(back);
    Node& node = back.GetNode();
    CollectQuestionItem::Parts parts;
    parts.LevelText = &Column(node, "LevelText", kLevelX, 72.0f, 26);
    parts.LevelText->SetBold(true);
    parts.QuestionText = &Column(node, "QuestionText", kQuestionX, 210.0f, 22);
    parts.QuestionImage = &Ui::Picture(node, "QuestionImage", "", {132.0f, 88.0f}, {kQuestionX, 0.0f});
    parts.QuestionImage->SetPreserveAspect(true);
    NoTaps(*parts.QuestionImage);
    Text& right = Ui::Label(node, "RightText", "", 24, Palette::Action(), {170.0f, 56.0f}, {kRightX, 14.0f});
    right.SetBold(true);
    right.SetWrap(true);
    right.SetBestFit(true);
    parts.RightText = &right;
    Text& ref = Ui::Label(node, "RefText", "", 18, Palette::InkSoft(), {170.0f, 28.0f}, {kRightX, -30.0f});
    ref.SetBestFit(true);
    parts.RefText = &ref;
    parts.WrongText = &Column(node, "WrongText", kWrongX, 150.0f, 20);
    parts.WrongText->SetColor(Palette::Danger());
    CollectQuestionItem& item = node.AddComponent<CollectQuestionItem>();
    item.SetParts(parts);
    node.SetActive(false);
    return item;
}

Text& Heading(Node& bar, const std::string& name, float x, float width) {
    Text& text = Ui::Label(bar, name, "", 24, Palette::Light(), {width, 44.0f}, {x, 0.0f});
    text.SetBold(true);
    text.SetBestFit(true);
    return text;
}

CollectQuestionPanel& BuildQuestionPanel(Node& parent) {
    CollectQuestionPanel& panel = Ui::Dialog<CollectQuestionPanel>(parent, "QuestionPanel", kReviewPanel);
    Node& back = *panel.GetFrameParts().BackImage;
    CollectQuestionPanel::Parts parts;
    parts.TitleText = &Ui::RibbonTitle(back, "TitleText", 470.0f);
    parts.BtClose = &Ui::CornerCloseButton(back, kReviewPanel);

    Image& bar =
        Ui::Panel(back, "Headings", {kRowsView.x, 56.0f}, Palette::Secondary(), 16.0f, {0.0f, 372.0f});
    NoTaps(bar);
    parts.LevelText = &Heading(bar.GetNode(), "LevelText", kLevelX, 80.0f);
    parts.QuestionText = &Heading(bar.GetNode(), "QuestionText", kQuestionX, 210.0f);
    parts.RightText = &Heading(bar.GetNode(), "RightText", kRightX, 170.0f);
    parts.WrongText = &Heading(bar.GetNode(), "WrongText", kWrongX, 150.0f);

    ScrollView& view = ScrolledList(back, "RowsView", "Content", kRowsView, -70.0f);
    Node& content = *view.Content();
    parts.RowsView = &view;
    for (int row = 0; row < CollectionRules::kReviewRows; ++row) {
        parts.Items[static_cast<size_t>(row)] = &MakeRow(content, row);
    }
    panel.SetParts(parts);
    return panel;
}

} // namespace

CollectDialog& BuildCollectDialog(Node& layer, RewardDialog& reward) {
    CollectDialog& dialog = Ui::Dialog<CollectDialog>(layer, "CollectDialog", kPanel);
    Node& back = *dialog.GetFrameParts().BackImage;
    CollectDialog::Parts parts;
    parts.TextTitle = &Ui::RibbonTitle(back, "TextTitle", 470.0f);
    parts.BtClose = &Ui::CornerCloseButton(back, kPanel);

    parts.ItemsView = &ScrolledList(back, "ItemsView", "ItemsContaine", kItemsView, -40.0f);
    parts.MakeItem = MakeItem;
    parts.MakeGift = MakeGift;
    parts.OpenReward = [&reward](const std::vector<GoodsInfo>& goods, std::function<void()> closed) {
        // Not paid yet: the reward dialog pays the goods as it opens.
        reward.Show("", goods, false, std::move(closed));
    };
    // The review lies over the tiles, inside the dialog, so closing it comes back to them.
    parts.QuestionPanel = &BuildQuestionPanel(dialog.GetNode());
    dialog.SetParts(std::move(parts));
    return dialog;
}

} // namespace Quenbrook::CollectionUi
