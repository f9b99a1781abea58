#include "game/home/StartManager.h"

#include "engine/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GameStartup.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/PictureSize.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/home/NoLevelDialog.h"
#include "game/home/QuitDialog.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/rewards/RewardDialog.h"
#include "game/ui/seams/Features.h"
#include "game/ui/tips/TipsFloatDialog.h"

namespace Quenbrook {

namespace {

void LogEvent(const std::string& name) {
    SdkManager::instance->LogEvent(name);
}

std::string TextByKey(const std::string& key, const std::string& fallback) {
    return LanguageManager::instance->GetTextByKey(key, fallback);
}

void SetShown(Button* button, bool shown) {
    if (button) {
        button->GetNode().SetActive(shown);
    }
}

bool IsShown(const Button* button) {
    return button && button->GetNode().ActiveSelf();
}

void Listen(Button* button, void (StartManager::*handler)(), StartManager* self) {
    if (button) {
        button->AddListener([self, handler] { (self->*handler)(); });
    }
}

} // namespace

void StartManager::SetParts(const Parts& parts) {
    RequireParts("StartManager", {{"LoadingPart", parts.LoadingPart},
                                  {"ImgLogo", parts.ImgLogo},
                                  {"LoadingFill", parts.LoadingFill},
                                  {"QzLoadGO", parts.QzLoadGO},
                                  {"QzEftGO", parts.QzEftGO},
                                  {"LoadingImage", parts.LoadingImage},
                                  {"HomePart", parts.HomePart},
                                  {"BtAvatar", parts.BtAvatar},
                                  {"AvatarIconImage", parts.AvatarIconImage},
                                  {"AvatarNameText", parts.AvatarNameText},
                                  {"BtFacebook", parts.BtFacebook},
                                  {"FacebookCoin", parts.FacebookCoin},
                                  {"BtMoreGames", parts.BtMoreGames},
                                  {"BtChallenge", parts.BtChallenge},
                                  {"BtCollect", parts.BtCollect},
                                  {"BtInfiniteMode", parts.BtInfiniteMode},
                                  {"BtAchievemet", parts.BtAchievemet},
                                  {"BtLuckyWheel", parts.BtLuckyWheel},
                                  {"BtOnlineReward", parts.BtOnlineReward},
                                  {"BtFaith", parts.BtFaith},
                                  {"BtPlay", parts.BtPlay},
                                  {"WheelFreeObject", parts.WheelFreeObject},
                                  {"WheelFreeText", parts.WheelFreeText},
                                  {"WheelVideoObject", parts.WheelVideoObject},
                                  {"TextLevel", parts.TextLevel},
                                  {"TextDiamond", parts.TextDiamond},
                                  {"FloatDialog", parts.FloatDialog},
                                  {"Canvas", parts.Canvas},
                                  {"DialogNode", parts.DialogNode}});
    m_parts = parts;
}

StartManager::StartManager() {
    instance = this;
    StartGameServices();
}

StartManager::~StartManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

Features& StartManager::Registered() {
    return *Features::instance;
}

void StartManager::ShowReward(const std::string& source, int goodsId, int goodsNum) {
    Node* node = m_parts.Canvas->Find("RewardDialog");
    if (RewardDialog* dialog = node ? node->GetComponent<RewardDialog>() : nullptr) {
        dialog->Show(source, {{goodsId, goodsNum}}, false, {});
    } else {
        DataManager::instance->AddDiamond(goodsNum);
    }
}

void StartManager::SetDialogs(QuitDialog& quit, NoLevelDialog& noLevel) {
    m_dialogQuit = &quit;
    m_dialogNoLevel = &noLevel;
}

void StartManager::BindButtons() {
    Listen(m_parts.BtPlay, &StartManager::OnClickBtPlay, this);
    Listen(m_parts.BtFacebook, &StartManager::OnClickBtFacebook, this);
    Listen(m_parts.BtAvatar, &StartManager::OnClickBtAvatar, this);
    Listen(m_parts.BtMoreGames, &StartManager::OnClickBtMoreGames, this);
    Listen(m_parts.BtInfiniteMode, &StartManager::OnClickBtInfiniteMode, this);
    Listen(m_parts.BtAchievemet, &StartManager::OnClickBtAchievemet, this);
    Listen(m_parts.BtCollect, &StartManager::OnClickBtCollect, this);
    Listen(m_parts.BtChallenge, &StartManager::OnClickBtChallenge, this);
    Listen(m_parts.BtOnlineReward, &StartManager::OnClickBtOnlineReward, this);
    Listen(m_parts.BtLuckyWheel, &StartManager::OnClickBtLuckyWheel, this);
    Listen(m_parts.BtFaith, &StartManager::OnClickBtFaith, this);
}

void StartManager::BeginScene() {
    Init();
    InitFacebook();
    if (const Country* country = LanguageManager::instance->GetCountryData();
        country && !country->LOGOImage.empty()) {
        m_parts.ImgLogo->SetPicture(country->LOGOImage);
        if (auto file = Engine::Instance()->Assets().FindPicture(country->LOGOImage)) {
            if (auto size = ReadPictureSize(*file)) {
                m_parts.ImgLogo->GetNode().SetSize(*size);
            }
        }
    }
    m_parts.WheelFreeText->SetText(TextByKey("wheel_1", LanguageManager::MissingText));
    if (!m_parts.LoadingSprites.empty()) {
        int pick = Engine::Instance()->GetRandom().Range(0, static_cast<int>(m_parts.LoadingSprites.size()));
        m_parts.LoadingImage->SetPicture(m_parts.LoadingSprites[pick]);
    }
    if (DataManager::instance->CanPlayBanner()) {
        DataManager::instance->ShowBanner();
    }
    // Other features' buttons appear by themselves once their features exist; an avatar without
    // a profile to open is not shown either.
    SetShown(m_parts.BtAvatar, Registered().Profile() != nullptr);
    for (Button* button : {m_parts.BtAchievemet, m_parts.BtCollect, m_parts.BtOnlineReward}) {
        SetShown(button, FeatureOf(button) != nullptr);
    }
    IFaithPanel* faith = Features::instance ? Features::instance->FaithPanel() : nullptr;
    SetShown(m_parts.BtFaith, faith && faith->CanShowFaithPanel());
    LayoutFeatureRow();
}

void StartManager::Init() {
    DataManager& data = DataManager::CreateIfMissing();
    m_parts.LoadingPart->SetActive(false);
    m_parts.HomePart->SetActive(false);
    SetShown(m_parts.BtInfiniteMode, false);
    if (data.MainToStart()) {
        ShowUI();
        InitLuckyWheelButton();
    } else {
        data.SetMainToStart(true);
        DoLoading();
    }
}

void StartManager::DoLoading() {
    LogEvent("login:open");
    m_parts.LoadingPart->SetActive(true);
    // A fixed presentation: it waits for nothing else.
    auto finish = [this] {
        ShowUI();
        InitLuckyWheelButton();
    };
    if (m_parts.LoadingFill) {
        m_parts.LoadingFill->SetFillAmount(0.0f);
        Tweens::Fill(*m_parts.LoadingFill, 1.0f, kLoadingTime).SetLink(GetNode()).OnComplete(finish);
    } else {
        Tweens::Delay(kLoadingTime, finish, GetNode().Life());
    }
    for (Node* decoration : {m_parts.QzLoadGO, m_parts.QzEftGO}) {
        if (decoration) {
            Tweens::LocalMoveX(*decoration, kLoadingEndX, kLoadingTime);
        }
    }
}

void StartManager::ShowUI() {
    AudioManager::instance->PlayBackgroundMusic();
    SetLevelText();
    if (IHomeMessages* messages = Registered().HomeMessages()) {
        messages->LoadSpreader();
    }
    InitAvatarInfo();
    m_parts.LoadingPart->SetActive(false);
    LanguageManager* language = LanguageManager::instance;
    const Country* country = language ? language->GetCountryData() : nullptr;
    Engine& engine = *Engine::Instance();
    // The mode's feature says whether its statements can be played.
    SetShown(m_parts.BtInfiniteMode, country && country->InfiniteEnabled &&
                                         engine.Scenes().IsRegistered("Infinite") &&
                                         FeatureOf(m_parts.BtInfiniteMode) != nullptr);
    SetShown(m_parts.BtLuckyWheel, Registered().LuckyWheel() != nullptr);
    SetShown(m_parts.BtChallenge, language && language->IsChallengeEnbled() && Registered().Challenge());
    m_parts.HomePart->SetActive(true);
    LayoutFeatureRow();

    if (IHomeChallenge* challenge = Registered().Challenge();
        challenge && challenge->TakeChallengeToStart()) {
        challenge->ShowChallenge(true);
        return;
    }
    EnumEventSystem::SendEvent(TaskEvent::TaskIconInit, 0);
    if (IDailyCheckIn* checkIn = Registered().DailyCheckIn()) {
        checkIn->DailyCheckInStart();
    } else {
        After(0.0f, [] { Registered().RunAfterCheckIn(); });
    }
    CheckUpdate();
}

void StartManager::CheckUpdate() {
    IHomeMessages* messages = Registered().HomeMessages();
    int status = messages ? messages->AppUpdateStatus() : 0;
    if (status != 0) {
        messages->ShowUpdateDialog(status == 2);
    }
}

void StartManager::SetLevelText() {
    DataManager* data = DataManager::instance;
    if (!m_parts.TextLevel || !data) {
        return;
    }
    const LevelItem* first = data->GetLevelData(data->CurrentChapter(), data->CurrentLevel(), 1);
    if (!first) {
        return; // the label keeps what it said
    }
    std::string word = LanguageManager::instance->GetTextById(0);
    m_parts.TextLevel->SetText(word + std::to_string(LevelCatalogue::DisplayedLevelNumber(*first)));
}

void StartManager::OnLevelAsset(int /*key*/, const EventParams& /*params*/) {
    SetLevelText();
}

void StartManager::OnEnable() {
    EnumEventSystem::RegisterEvent(EnumEvent::LevelAsset,
                                   EventListener::Make(this, &StartManager::OnLevelAsset, GetNode().Life()));
    m_pauseListener = Engine::Instance()->GetPlatform().AddPauseListener(
        [](bool paused) {
            // Coming back from the background restarts whatever a pause stopped; going away
            // sends nothing.
            if (!paused) {
                EnumEventSystem::SendEvent(EnumEvent::PlayPause);
            }
        },
        GetNode().Life());
    // The scene's start, as soon as it is live: before its first frame nothing of the home screen
    // may be seen or tapped.
    if (!m_bBegun) {
        m_bBegun = true;
        BeginScene();
    }
}

void StartManager::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::LevelAsset,
                                     EventListener::Make(this, &StartManager::OnLevelAsset));
    if (Engine* engine = Engine::Instance(); engine && m_pauseListener != 0) {
        engine->GetPlatform().RemovePauseListener(m_pauseListener);
    }
    m_pauseListener = 0;
}

void StartManager::Update(float /*deltaSeconds*/) {
    int diamond = DataManager::instance->Diamond();
    if (diamond != m_shownDiamond) {
        m_shownDiamond = diamond;
        m_parts.TextDiamond->SetText(std::to_string(diamond));
    }
}

void StartManager::InitLuckyWheelButton() {
    ILuckyWheel* wheel = Registered().LuckyWheel();
    WheelState state = wheel ? wheel->GetWheelState() : WheelState::Over;
    m_parts.WheelFreeObject->SetActive(state == WheelState::Free);
    m_parts.WheelVideoObject->SetActive(state == WheelState::Video);
}

void StartManager::InitFacebook() {
    ISocialLogin* social = Registered().SocialLogin();
    const bool moreGames = Registered().HomeFeature("BtMoreGames") != nullptr;
    bool loggedIn = social && social->FBIsLoggedIn();
    bool showFacebook = false;
    if (!loggedIn) {
        m_parts.FacebookCoin->SetActive(!DataManager::instance->FacebookGoldReceived());
        // A logged-out player sees one of the two, drawn afresh on every visit; while the game has
        // only one of them, that one.
        bool draw = Engine::Instance()->GetRandom().Range(0, 2) == 0;
        showFacebook = social && (draw || !moreGames);
    }
    SetShown(m_parts.BtFacebook, showFacebook);
    SetShown(m_parts.BtMoreGames, !showFacebook && moreGames);
    LayoutFeatureRow();
}

void StartManager::RefreshBtns() {
    ISocialLogin* social = Registered().SocialLogin();
    bool loggedIn = social && social->FBIsLoggedIn();
    if (loggedIn) {
        SetShown(m_parts.BtFacebook, false);
        SetShown(m_parts.BtMoreGames, Registered().HomeFeature("BtMoreGames") != nullptr);
    } else {
        SetShown(m_parts.BtFacebook, social != nullptr);
        m_parts.FacebookCoin->SetActive(!DataManager::instance->FacebookGoldReceived());
    }
    LayoutFeatureRow();
}

void StartManager::InitAvatarInfo() {
    IPlayerProfile* profile = Registered().Profile();
    if (!profile) {
        return;
    }
    auto [picture, nickname] = profile->AvatarInfo();
    m_parts.AvatarIconImage->SetPicture(picture);
    m_parts.AvatarNameText->SetText(nickname);
}

void StartManager::FloatTips(const std::string& content) {
    m_parts.FloatDialog->FloatTip(content);
}

void StartManager::OnClickBtPlay() {
    AudioManager::PlayClick();
    LogEvent("login:click:play");
    DataManager& data = *DataManager::instance;
    if (data.CurrentChapter() > data.MaxChapter()) {
        m_dialogNoLevel->Show();
        return;
    }
    if (!m_parts.BtPlay) {
        Engine::Instance()->Scenes().LoadScene("Main");
        return;
    }
    m_parts.BtPlay->SetInteractable(false);
    Node& play = m_parts.BtPlay->GetNode();
    m_playSequence = Tweens::NewSequence();
    m_playSequence.SetLink(play);
    m_playSequence.Insert(0.0f, Tweens::Scale(play, 1.2f, 0.2f));
    m_playSequence.Insert(0.2f, Tweens::Scale(play, 0.8f, 0.4f));
    m_playSequence.Insert(0.2f, Tweens::Fade(play, 0.0f, 0.4f));
    m_playSequence.OnComplete([] { Engine::Instance()->Scenes().LoadScene("Main"); });
}

void StartManager::OnClickBtFacebook() {
    LogEvent("level:click:facebook");
    if (!DataManager::instance->FacebookGoldReceived()) {
        if (ISocialLogin* social = Registered().SocialLogin()) {
            social->ShowFacebookDialog(true);
        }
        return;
    }
    if (ISocialLogin* social = Registered().SocialLogin()) {
        social->FBLogin([this, life = GetNode().Life()](int code) {
            if (!life.expired()) {
                WhenFBLogin(code);
            }
        });
    }
}

void StartManager::WhenFBLogin(int code) {
    DataManager& data = *DataManager::instance;
    if (code == 2) {
        if (ISocialLogin* social = Registered().SocialLogin()) {
            social->ShowFacebookDialog(false);
        }
    } else if (code == 1 && !data.FacebookGoldReceived()) {
        ShowReward("facebook", kDiamondGoodsId, kFacebookDiamonds);
    } else if (code == 0 || code == 1) {
        PlayerTips::Float(PlayerTips::kRewardTaken);
    }
    data.SetFacebookGoldReceived(true);
    if (ISocialLogin* social = Registered().SocialLogin()) {
        social->SetFaithBindFacebook(true);
    }
    RefreshBtns();
}

void StartManager::OnClickBtAvatar() {
    LogEvent("login:click:personalPage");
    AudioManager::PlayClick();
    if (IPlayerProfile* profile = Registered().Profile()) {
        profile->ShowProfile();
    }
}

void StartManager::OnClickBtMoreGames() {
    AudioManager::PlayClick();
    OpenFeature(m_parts.BtMoreGames);
}

void StartManager::OnClickBtInfiniteMode() {
    LogEvent("limit:click:icon");
    AudioManager::PlayClick();
    Engine::Instance()->Scenes().LoadScene("Infinite");
}

void StartManager::OnClickBtAchievemet() {
    LogEvent("login:click:achievemet");
    AudioManager::PlayClick();
    OpenFeature(m_parts.BtAchievemet);
}

void StartManager::OnClickBtCollect() {
    LogEvent("login:click:collect");
    AudioManager::PlayClick();
    OpenFeature(m_parts.BtCollect);
}

void StartManager::OnClickBtChallenge() {
    AudioManager::PlayClick();
    if (IHomeChallenge* challenge = Registered().Challenge()) {
        challenge->ShowChallenge(false);
    }
    LogEvent("challenge:click:start");
}

void StartManager::OnClickBtOnlineReward() {
    LogEvent("login:click:online_reward");
    AudioManager::PlayClick();
    OpenFeature(m_parts.BtOnlineReward);
}

void StartManager::OnClickBtLuckyWheel() {
    ILuckyWheel* wheel = Registered().LuckyWheel();
    if (!wheel) {
        return;
    }
    WheelState state = wheel->GetWheelState();
    if (state == WheelState::Over) {
        FloatTips(TextByKey("wheel_4", LanguageManager::MissingText));
        return;
    }
    LogEvent("login:click:luck_whell");
    AudioManager::PlayClick();
    if (state == WheelState::Free) {
        wheel->ShowLuckyWheel(WheelState::Free);
        wheel->SetWheelState(WheelState::Free);
        return;
    }
    wheel->ShowWheelVideo([wheel] {
        wheel->ShowLuckyWheel(WheelState::Video);
        wheel->SetWheelState(WheelState::Video);
    });
}

void StartManager::OnClickBtFaith() {
    if (IFaithPanel* faith = Features::instance ? Features::instance->FaithPanel() : nullptr) {
        faith->ShowFaithPanel(*m_parts.DialogNode, 0);
    }
}

IHomeFeature* StartManager::FeatureOf(Button* button) const {
    if (!button || !Features::instance) {
        return nullptr;
    }
    IHomeFeature* feature = Features::instance->HomeFeature(button->GetNode().Name());
    return feature && feature->IsShown() ? feature : nullptr;
}

void StartManager::OpenFeature(Button* button) {
    if (IHomeFeature* feature = FeatureOf(button)) {
        feature->Open(*m_parts.DialogNode);
    }
}

void StartManager::LayoutFeatureRow() {
    auto shownOf = [](const std::vector<Button*>& buttons) {
        std::vector<Node*> shown;
        for (Button* button : buttons) {
            if (IsShown(button)) {
                shown.push_back(&button->GetNode());
            }
        }
        return shown;
    };
    constexpr float kSpacing = 160.0f;
    std::vector<Node*> row = shownOf(m_parts.FeatureButtons);
    for (size_t i = 0; i < row.size(); ++i) {
        float x = (static_cast<float>(i) - static_cast<float>(row.size() - 1) * 0.5f) * kSpacing;
        row[i]->SetLocalPosition({x, 0});
    }
    constexpr float kColumnStep = 170.0f;
    for (const auto* column : {&m_parts.LeftButtons, &m_parts.RightButtons}) {
        std::vector<Node*> shown = shownOf(*column);
        for (size_t i = 0; i < shown.size(); ++i) {
            shown[i]->SetLocalPosition({0, -static_cast<float>(i) * kColumnStep});
        }
    }
    for (Button* button : m_parts.FeatureButtons) {
        if (IHomeFeature* feature = FeatureOf(button)) {
            feature->RefreshButton(button->GetNode());
        }
    }
}

bool StartManager::TakesBackKey() const {
    return m_parts.HomePart && m_parts.HomePart->IsActiveInHierarchy();
}

void StartManager::OnBack() {
    m_dialogQuit->Show();
}

} // namespace Quenbrook
