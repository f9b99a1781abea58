#include "game/daily/DialyRewardDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/CheckInRules.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/foundation/text/TextOf.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FlightParts.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

DialyRewardDialog* DialyRewardDialog::instance = nullptr;

namespace {

constexpr float kFlagDrop = 175.0f;
constexpr float kNoThanksAt = 1.7f;
constexpr float kHideFade = 0.2f;
constexpr float kCheckDelay = 0.5f;
// The avatar gift's picture and button, and where each day's goods fly out to.
constexpr float kAvatarWait = 0.5f;
constexpr float kGoodsFlight = 0.24f;
constexpr float kDay4VideoAt = 2.3f;
constexpr float kDay7VideoAt = 3.16f;
constexpr float kGiftNoAfter = 1.5f;

void LogEvent(const char* name) {
    SdkManager::instance->LogEvent(name);
}

void Grow(Sequence& sequence, float at, Node& node, float peak, float rise, float settle) {
    sequence.Insert(at, Tweens::Scale(node, peak, rise));
    sequence.Insert(at + rise, Tweens::Scale(node, 1.0f, settle));
}

} // namespace

DialyRewardDialog::~DialyRewardDialog() {
    if (instance == this) {
        instance = nullptr;
    }
}

void DialyRewardDialog::Awake() {
    instance = this;
}

void DialyRewardDialog::SetParts(const Parts& parts) {
    for (int i = 0; i < kDays; ++i) {
        const DayItem& day = parts.DayItemArray[static_cast<size_t>(i)];
        RequireParts("DialyRewardDialog day " + std::to_string(i + 1),
                     {{"Root", day.Root},
                      {"TextDiamondCount", day.TextDiamondCount},
                      {"ImgShadow", day.ImgShadow},
                      {"ImgCheck", day.ImgCheck},
                      {"ImgDiamond", day.ImgDiamond},
                      {"ImgKuang", day.ImgKuang}});
    }
    RequireParts("DialyRewardDialog", {{"ImgHeadIcon", parts.DayItemArray[1].ImgHeadIcon},
                                       {"ImgSurprise", parts.DayItemArray[6].ImgSurprise},
                                       {"FlagImage", parts.FlagImage},
                                       {"DayContainer", parts.DayContainer},
                                       {"VideoPart", parts.VideoPart},
                                       {"BtVideo", parts.BtVideo},
                                       {"TextVideoDiamond", parts.TextVideoDiamond},
                                       {"VideoDiamond", parts.VideoDiamond},
                                       {"BtNo", parts.BtNo},
                                       {"BtClose", parts.BtClose},
                                       {"CollectGiftPart", parts.CollectGiftPart},
                                       {"CollectText", parts.CollectText},
                                       {"GiftPanel", parts.GiftPanel},
                                       {"Day4GiftObject", parts.Day4GiftObject},
                                       {"Day7GiftObject", parts.Day7GiftObject},
                                       {"Day4Effect", parts.Day4Effect},
                                       {"Day7Effect", parts.Day7Effect},
                                       {"DropPart", parts.DropPart},
                                       {"DiamondObject", parts.DiamondObject},
                                       {"DiamondCount", parts.DiamondCount},
                                       {"HintObject", parts.HintObject},
                                       {"HintCount", parts.HintCount},
                                       {"DeleteObject", parts.DeleteObject},
                                       {"DeleteCount", parts.DeleteCount},
                                       {"HeadImage", parts.HeadImage},
                                       {"BtGiftVideo", parts.BtGiftVideo},
                                       {"BtGiftNo", parts.BtGiftNo},
                                       {"BtGiftCollect", parts.BtGiftCollect},
                                       {"GiftCollectText", parts.GiftCollectText},
                                       {"TextCurDiamond", parts.TextCurDiamond},
                                       {"GoldFlyer", parts.GoldFlyer},
                                       {"ShopDiamond", parts.ShopDiamond}});
    m_parts = parts;
    m_flagHome = parts.FlagImage->LocalPosition();
}

int DialyRewardDialog::Slot() const {
    return CheckInRules::ClampCount(DataManager::instance->DialyRewarded());
}

bool DialyRewardDialog::IsSeventh() const {
    return Slot() == kDays - 1;
}

void DialyRewardDialog::Show(const DialyRewardConfig& config) {
    m_config = config;
    m_paying = false;
    m_hiding = false;
    m_giftOpen = false;
    m_animation.Kill();
    m_giftAnimation.Kill();
    m_parts.Day4GiftObject->SetActive(false);
    m_parts.Day7GiftObject->SetActive(false);
    m_parts.GiftPanel->SetActive(false);
    m_parts.FlagImage->SetActive(true);
    Flight::Hide(*m_parts.GoldFlyer);
    m_parts.GoldFlyer->GetNode().SetActive(false);
    GetNode().SetAlpha(1.0f);
    SetButtons(true);
    ShowPanelEvent();
    BuildCalendar();
    PlayEntry();
}

void DialyRewardDialog::BuildCalendar() {
    DataManager& data = *DataManager::instance;
    m_parts.TextCurDiamond->SetText(std::to_string(data.Diamond()));
    const int idx = Slot();
    const bool firstWeek = data.GetIsFirstWeek();
    for (int i = 0; i < kDays; ++i) {
        const DayItem& day = m_parts.DayItemArray[static_cast<size_t>(i)];
        day.TextDiamondCount->SetText(std::to_string(m_config.DiamondArray[static_cast<size_t>(i)]));
        day.TextDiamondCount->GetNode().SetActive(true);
        day.ImgShadow->SetActive(i < idx);
        day.ImgCheck->SetLocalScale(1.0f);
        day.ImgDiamond->SetActive(i >= idx);
        day.ImgKuang->SetActive(i == idx);
        if (day.ImgSurprise) {
            day.ImgSurprise->SetActive(idx != kDays - 1);
        }
        if (day.ImgHeadIcon) {
            day.ImgHeadIcon->SetActive(firstWeek);
            if (firstWeek) {
                day.TextDiamondCount->GetNode().SetActive(false);
                day.ImgDiamond->SetActive(false);
            }
        }
    }
    const int today = m_config.DiamondArray[static_cast<size_t>(std::min(idx, kDays - 1))];
    m_parts.TextVideoDiamond->SetText(std::to_string(today * 2));
    m_parts.CollectText->SetText(TextOf("online_4"));
    m_parts.GiftCollectText->SetText(TextOf("online_4"));
    const bool gift = CheckInRules::IsGiftDay(idx, firstWeek, m_config.GiftDay);
    m_parts.VideoPart->SetActive(!gift);
    m_parts.CollectGiftPart->GetNode().SetActive(gift);
}

void DialyRewardDialog::PlayEntry() {
    Node& flag = *m_parts.FlagImage;
    const Vec2 home = m_flagHome;
    flag.SetLocalPosition({home.x, home.y + kFlagDrop});
    m_parts.DayContainer->SetLocalScale(0.0f);
    m_parts.CollectGiftPart->GetNode().SetLocalScale(0.0f);
    m_parts.BtVideo->GetNode().SetLocalScale(0.0f);
    m_parts.BtNo->GetNode().SetActive(false);

    m_animation = Tweens::NewSequence();
    m_animation.SetLink(GetNode());
    m_animation.Insert(0.0f, Tweens::LocalMove(flag, home, 0.4f));
    Grow(m_animation, 0.0f, *m_parts.DayContainer, 1.05f, 0.3f, 0.15f);
    Grow(m_animation, 0.3f, m_parts.CollectGiftPart->GetNode(), 1.1f, 0.3f, 0.1f);
    Grow(m_animation, 0.3f, m_parts.BtVideo->GetNode(), 1.1f, 0.3f, 0.1f);
    m_animation.InsertCallback(kNoThanksAt, [this] { m_parts.BtNo->GetNode().SetActive(true); });
}

void DialyRewardDialog::SetButtons(bool enabled) {
    for (Button* button : {m_parts.BtVideo, m_parts.BtNo, m_parts.BtClose, m_parts.BtGiftVideo,
                           m_parts.BtGiftNo, m_parts.CollectGiftPart, m_parts.BtGiftCollect}) {
        button->SetInteractable(enabled);
    }
}

void DialyRewardDialog::OnClickBtClose() {
    if (m_paying || m_hiding) {
        return;
    }
    AudioManager::PlayClick();
    LogEvent("reward:click:close");
    Hide();
}

void DialyRewardDialog::OnClickBtVideo() {
    if (m_paying) {
        return;
    }
    LogEvent("reward:click:video");
    SetButtons(false);
    const bool started = DataManager::instance->ShowRewardVideo(
        VideoType::Dialy,
        [this] {
            if (m_paying || !IsOpen()) {
                return;
            }
            LogEvent("reward:click:ok");
            const int amount = m_config.DiamondArray[static_cast<size_t>(Slot())] * 2;
            Payout(amount, *m_parts.VideoDiamond, true);
        },
        [this] { SetButtons(!m_paying); });
    if (!started) {
        SetButtons(true); // no video ready: nothing changes
    }
}

void DialyRewardDialog::OnClickBtNoThanks() {
    if (m_paying) {
        return;
    }
    LogEvent("reward:click:Collecte");
    const DayItem& day = m_parts.DayItemArray[static_cast<size_t>(Slot())];
    Payout(m_config.DiamondArray[static_cast<size_t>(Slot())], *day.ImgDiamond, true);
}

void DialyRewardDialog::Payout(int amount, Node& from, bool calendar) {
    m_paying = true;
    SetButtons(false);
    DataManager& data = *DataManager::instance;
    const int slot = Slot();
    {
        // The day, its date and its diamonds are durable together or not at all.
        DataManager::SaveTransaction together;
        data.SetDialyRewarded(slot + 1);
        data.SetDialyRewardedTime(data.TodayText());
        data.AddDiamond(amount);
    }
    if (calendar) {
        PlayCheckMark(slot);
    }
    GoldFly& fly = *m_parts.GoldFlyer;
    fly.GetNode().SetActive(true);
    fly.InitFlyGoldShow(from.WorldPosition(), m_parts.ShopDiamond->WorldPosition(), [this] {
        Flight::RefreshCounters(m_parts.TextCurDiamond);
        Hide();
    });
}

void DialyRewardDialog::PlayCheckMark(int slot) {
    const DayItem& day = m_parts.DayItemArray[static_cast<size_t>(slot)];
    Sequence check = Tweens::NewSequence();
    check.SetLink(GetNode());
    check.InsertCallback(kCheckDelay, [day] {
        day.ImgShadow->SetActive(true);
        day.ImgKuang->SetActive(false);
        day.ImgDiamond->SetActive(false);
        day.ImgCheck->SetLocalScale(0.0f);
    });
    check.Insert(kCheckDelay, Tweens::Scale(*day.ImgCheck, 1.2f, 0.2f));
    check.Insert(kCheckDelay + 0.2f, Tweens::Scale(*day.ImgCheck, 1.0f, 0.05f));
}

void DialyRewardDialog::OnClickBtCollect() {
    if (m_paying || m_giftOpen) {
        return;
    }
    m_giftOpen = true;
    AudioManager::instance->PlayAudioEffect(AudioEffect::TreasureBox);
    m_parts.Day4Effect->SetActive(false);
    m_parts.Day7Effect->SetActive(false);
    m_giftAnimation.Kill();
    m_giftAnimation = Tweens::NewSequence();
    m_giftAnimation.SetLink(GetNode());
    m_parts.GiftPanel->SetActive(true);
    m_parts.FlagImage->SetActive(false); // the gift covers the calendar, flag and all
    const Vec2 start = m_parts.Day4GiftObject->LocalPosition();

    if (Slot() == CheckInRules::kAvatarSlot) {
        m_parts.DropPart->SetActive(false);
        m_parts.BtGiftVideo->GetNode().SetActive(false);
        m_parts.BtGiftNo->GetNode().SetActive(false);
        Node& collect = m_parts.BtGiftCollect->GetNode();
        collect.SetActive(true);
        collect.SetLocalScale(0.0f);
        Node& head = m_parts.HeadImage->GetNode();
        const auto& avatars = DataManager::instance->Settings().AvatorSpriteArray;
        m_parts.HeadImage->SetPicture(avatars.size() > 1 ? avatars[1] : std::string());
        head.SetActive(true);
        const Vec2 place = head.LocalPosition();
        head.SetLocalPosition(start);
        head.SetLocalScale(0.0f);
        m_parts.Day4GiftObject->SetActive(true);
        m_parts.Day4Effect->SetActive(true);
        m_giftAnimation.AppendInterval(kAvatarWait);
        m_giftAnimation.Append(Tweens::LocalMove(head, place, kGoodsFlight));
        m_giftAnimation.AppendInterval(0.15f);
        m_giftAnimation.Append(Tweens::Scale(head, 1.0f, 0.2f));
        m_giftAnimation.AppendInterval(0.2f);
        m_giftAnimation.Append(Tweens::Scale(collect, 1.0f, 0.2f));
        m_giftAnimation.Insert(kAvatarWait, Tweens::Scale(head, 1.2f, kGoodsFlight));
    } else {
        const bool seventh = IsSeventh();
        m_parts.BtGiftCollect->GetNode().SetActive(false);
        m_parts.HeadImage->GetNode().SetActive(false);
        m_parts.DropPart->SetActive(true);
        m_parts.DeleteObject->SetActive(seventh);
        m_parts.Day7GiftObject->SetActive(seventh);
        m_parts.Day4GiftObject->SetActive(!seventh);
        (seventh ? m_parts.Day7Effect : m_parts.Day4Effect)->SetActive(true);
        const CheckInRules::Gift gift = CheckInRules::GiftOf(Slot(), false);
        m_parts.DiamondCount->SetText(std::to_string(gift.Diamonds));
        m_parts.HintCount->SetText("1");
        m_parts.DeleteCount->SetText("1");
        Node& video = m_parts.BtGiftVideo->GetNode();
        m_parts.BtGiftNo->GetNode().SetActive(false);
        video.SetActive(true);
        struct Flyer {
            Node* node;
            Vec2 to;
        };
        std::vector<Flyer> goods = {{m_parts.DiamondObject, {seventh ? -170.0f : -100.0f, 0.0f}},
                                    {m_parts.HintObject, {seventh ? 0.0f : 100.0f, 0.0f}}};
        if (seventh) {
            goods.push_back({m_parts.DeleteObject, {170.0f, 0.0f}});
        }
        const float pulse = seventh ? 1.45f : 1.2f;
        for (Node* node : {&video, m_parts.DiamondObject, m_parts.HintObject, m_parts.DeleteObject}) {
            node->SetLocalScale(0.0f);
        }
        for (const Flyer& flyer : goods) {
            flyer.node->SetLocalPosition(start);
            m_giftAnimation.Append(Tweens::LocalMove(*flyer.node, flyer.to, kGoodsFlight));
            m_giftAnimation.Join(Tweens::Scale(*flyer.node, 1.0f, kGoodsFlight));
            m_giftAnimation.Append(Tweens::Scale(*flyer.node, pulse, 0.15f));
            m_giftAnimation.Append(Tweens::Scale(*flyer.node, 1.0f, 0.15f));
        }
        const float videoAt = seventh ? kDay7VideoAt : kDay4VideoAt;
        Grow(m_giftAnimation, videoAt, video, 1.1f, 0.3f, 0.1f);
        m_giftAnimation.InsertCallback(videoAt + kGiftNoAfter,
                                       [this] { m_parts.BtGiftNo->GetNode().SetActive(true); });
    }
    for (const DayItem& day : m_parts.DayItemArray) {
        day.ImgDiamond->SetActive(false);
    }
}

void DialyRewardDialog::OnClickBtGiftVideo() {
    if (m_paying) {
        return;
    }
    SetButtons(false);
    const bool started = DataManager::instance->ShowRewardVideo(
        VideoType::Dialy,
        [this] {
            if (!m_paying && IsOpen()) {
                PayGift(true);
            }
        },
        [this] { SetButtons(!m_paying); });
    if (!started) {
        SetButtons(true);
    }
}

void DialyRewardDialog::OnClickBtGiftNoThanks() {
    if (!m_paying) {
        PayGift(false);
    }
}

void DialyRewardDialog::PayGift(bool video) {
    const CheckInRules::Gift gift = CheckInRules::GiftOf(Slot(), video);
    m_parts.DiamondCount->SetText(std::to_string(gift.Diamonds));
    m_parts.HintCount->SetText(std::to_string(gift.Hints));
    m_parts.DeleteCount->SetText(std::to_string(gift.Deletes));
    DataManager& data = *DataManager::instance;
    const bool infinite = GoodsCredit::ActiveInfiniteEnabled();
    {
        // The props go with the diamonds and the day the payout stores.
        DataManager::SaveTransaction together;
        GoodsCredit::Credit(data, {static_cast<int>(PropType::Hint), gift.Hints, 0}, infinite);
        if (gift.Deletes > 0) {
            GoodsCredit::Credit(data, {static_cast<int>(PropType::Delete), gift.Deletes, 0}, infinite);
        }
        Payout(gift.Diamonds, *m_parts.DiamondObject, false);
    }
}

void DialyRewardDialog::OnClickBtGiftCollect() {
    if (m_paying) {
        return;
    }
    m_paying = true;
    SetButtons(false);
    AudioManager::PlayClick();
    DataManager& data = *DataManager::instance;
    {
        DataManager::SaveTransaction together;
        data.SetDialyRewarded(Slot() + 1);
        data.SetDialyRewardedTime(data.TodayText());
        data.SetDialyHeadIconState(true);
    }
    Hide();
}

void DialyRewardDialog::OnBack() {
    if (m_paying || m_hiding) {
        return;
    }
    if (m_parts.GiftPanel->ActiveSelf()) {
        if (m_parts.BtGiftNo->GetNode().ActiveSelf()) {
            OnClickBtGiftNoThanks();
        }
        return; // the avatar gift has only its collect button
    }
    OnClickBtClose();
}

void DialyRewardDialog::Hide() {
    if (m_hiding) {
        return;
    }
    m_hiding = true;
    m_animation.Kill();
    m_giftAnimation.Kill();
    m_animation = Tweens::NewSequence();
    m_animation.SetLink(GetNode());
    m_animation.Append(Tweens::Fade(GetNode(), 0.0f, kHideFade));
    m_animation.AppendCallback([this] {
        Close();
        Features::instance->RunAfterCheckIn();
    });
}

void DialyRewardDialog::OnDisable() {
    DialogBase::OnDisable();
    m_animation.Kill();
    m_giftAnimation.Kill();
    GetNode().SetAlpha(1.0f);
}

} // namespace Quenbrook
