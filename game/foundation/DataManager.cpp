#include "game/foundation/DataManager.h"

#include <cstdlib>

#include "engine/core/Log.h"

#include "engine/Engine.h"
#include "game/foundation/ads/AdGate.h"
#include "game/foundation/content/ContentParse.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

DataManager* DataManager::instance = nullptr;

namespace {
constexpr const char* kDiamond = "Diamond";
constexpr const char* kPropHint = "PropHint";
constexpr const char* kPropTime = "PropTime";
constexpr const char* kPropDelete = "PropDeleteAnswer";
constexpr const char* kChapter = "EnglishCurrentChapter";
constexpr const char* kLevel = "EnglishCurrentLevel";
constexpr const char* kOrder = "EnglishCurrentOrder";
constexpr const char* kPicPieces = "PicPieces";
constexpr const char* kGuideNormal = "SP_GuideNormal";
constexpr const char* kGuideNormalStep = "SP_GuideNormalStep";
constexpr const char* kRated = "currentisratedgame";
constexpr const char* kDialyRewarded = "DialyRewarded";
constexpr const char* kDialyRewardedTime = "DialyRewardedTime";
constexpr const char* kLastHomeInterstitial = "LastHomeInterstitialTime";
constexpr const char* kFacebookGold = "FacebookGoldReceived";
constexpr const char* kVideoDialog = "diamondfreedialogisshow";
constexpr const char* kFirstWeek = "playgamefirstweek";
constexpr const char* kHeadIcon = "dialyrewardheadiconisget";
constexpr const char* kNativeResVer = "qb_NativeResVer";
constexpr const char* kThemeBack = "gamebackthemeid";
constexpr const char* kThemeButton = "gamebuttonthemeid";
constexpr const char* kThemeFont = "gamefontkthemeid";
constexpr const char* kDropDay = "dropadcountdayinfo";
constexpr int kFreeVideosPerDay = 3;

std::string DropKey(PropType type) {
    return "drop" + PropTypeName(type) + "adcount";
}
std::string GiftKey(int id) {
    return "collectgift" + std::to_string(id) + "state";
}

template <typename T> const T& Clamped(const std::vector<T>& list, int index) {
    // Callers hand in stored indexes; an index past the list reads its last entry.
    size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    return list[std::min(i, list.size() - 1)];
}
} // namespace

DataManager::DataManager(GameSettings settings)
    : m_store(Engine::Instance()->Store()), m_settings(std::move(settings)) {
    instance = this;
    m_catalogue.SetShareBgArray(m_settings.ShareBgArray);
    m_catalogue.SetItemSpriteArray(m_settings.ItemSpriteArray);
    m_catalogue.SetNativeImages(m_settings.NativeImages);
}

DataManager::~DataManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

int DataManager::ReadInt(const char* key, int def) const {
    return m_store.GetInt(key, def);
}

std::string DataManager::ReadString(const char* key, const std::string& def) const {
    return m_store.GetString(key, def);
}

void DataManager::WriteInt(const char* key, int value, Sync sync) {
    m_store.SetInt(key, value);
    Finish(key, value, sync);
}

void DataManager::WriteString(const char* key, const std::string& value, Sync sync) {
    m_store.SetString(key, value);
    Finish(key, value, sync);
}

void DataManager::Finish(const char* key, const ISettingsStore::Value& value, Sync sync) {
    if (sync == Sync::Save || sync == Sync::SaveAndMirror) {
        m_store.Save();
    }
    if (sync == Sync::Mirror || sync == Sync::SaveAndMirror) {
        SdkManager::instance->SavePlayerData(key, value);
    }
}

int DataManager::Diamond() const {
    return ReadInt(kDiamond, 500);
}
void DataManager::SetDiamond(int value) {
    WriteInt(kDiamond, value, Sync::SaveAndMirror);
}
int DataManager::PropHint() const {
    return ReadInt(kPropHint, 1);
}
void DataManager::SetPropHint(int value) {
    WriteInt(kPropHint, value, Sync::SaveAndMirror);
}
int DataManager::PropTime() const {
    return ReadInt(kPropTime, 1);
}
void DataManager::SetPropTime(int value) {
    WriteInt(kPropTime, value, Sync::SaveAndMirror);
}
int DataManager::PropDeleteAnswer() const {
    return ReadInt(kPropDelete, 1);
}
void DataManager::SetPropDeleteAnswer(int value) {
    WriteInt(kPropDelete, value, Sync::SaveAndMirror);
}
int DataManager::CurrentChapter() const {
    return ReadInt(kChapter, 1);
}
void DataManager::SetCurrentChapter(int value) {
    WriteInt(kChapter, value, Sync::SaveAndMirror);
}
int DataManager::CurrentLevel() const {
    return ReadInt(kLevel, 1);
}
void DataManager::SetCurrentLevel(int value) {
    WriteInt(kLevel, value, Sync::SaveAndMirror);
}
int DataManager::CurrentOrder() const {
    return ReadInt(kOrder, 0);
}
void DataManager::SetCurrentOrder(int value) {
    WriteInt(kOrder, value, Sync::SaveAndMirror);
}
int DataManager::PicPieces() const {
    return ReadInt(kPicPieces, 0);
}
void DataManager::SetPicPieces(int value) {
    WriteInt(kPicPieces, value, Sync::SaveAndMirror);
}

bool DataManager::GuideNormal() const {
    if (m_guideEnabled && !m_guideEnabled()) {
        return true;
    }
    return ReadInt(kGuideNormal, 0) == 1;
}
void DataManager::SetGuideNormal(bool value) {
    WriteInt(kGuideNormal, value ? 1 : 0, Sync::SaveAndMirror);
}
int DataManager::GuideNormalStep() const {
    return ReadInt(kGuideNormalStep, 0);
}
void DataManager::SetGuideNormalStep(int value) {
    WriteInt(kGuideNormalStep, value, Sync::SaveAndMirror);
}
bool DataManager::GuideRateGame() const {
    return ReadInt(kRated, 0) == 1;
}
void DataManager::SetGuideRateGame(bool value) {
    WriteInt(kRated, value ? 1 : 0, Sync::SaveAndMirror);
}
int DataManager::DialyRewarded() const {
    return ReadInt(kDialyRewarded, 0);
}
void DataManager::SetDialyRewarded(int value) {
    WriteInt(kDialyRewarded, value, Sync::SaveAndMirror);
}
std::string DataManager::DialyRewardedTime() const {
    return ReadString(kDialyRewardedTime, "");
}
void DataManager::SetDialyRewardedTime(const std::string& value) {
    WriteString(kDialyRewardedTime, value, Sync::SaveAndMirror);
}
std::string DataManager::LastHomeInterstitialTime() const {
    return ReadString(kLastHomeInterstitial, "");
}
void DataManager::SetLastHomeInterstitialTime(const std::string& value) {
    WriteString(kLastHomeInterstitial, value, Sync::SaveAndMirror);
}
bool DataManager::FacebookGoldReceived() const {
    return ReadInt(kFacebookGold, 0) == 1;
}
void DataManager::SetFacebookGoldReceived(bool value) {
    WriteInt(kFacebookGold, value ? 1 : 0, Sync::SaveAndMirror);
}
bool DataManager::IsShowVideoDialog() const {
    return ReadInt(kVideoDialog, 0) == 1;
}
void DataManager::SetIsShowVideoDialog(bool value) {
    WriteInt(kVideoDialog, value ? 1 : 0, Sync::Mirror);
}
bool DataManager::GetIsFirstWeek() const {
    return ReadInt(kFirstWeek, 0) == 0;
}
void DataManager::SetIsFirstWeek(int value) {
    WriteInt(kFirstWeek, value, Sync::Mirror);
}
bool DataManager::GetDialyHeadIconState() const {
    return ReadInt(kHeadIcon, 0) == 1;
}
void DataManager::SetDialyHeadIconState(bool value) {
    WriteInt(kHeadIcon, value ? 1 : 0, Sync::Mirror);
}
std::string DataManager::NativeResVer() const {
    return ReadString(kNativeResVer, m_settings.ResNativeVer);
}
void DataManager::SetNativeResVer(const std::string& value) {
    WriteString(kNativeResVer, value, Sync::Save);
}

void DataManager::AddDiamond(int num) {
    if (num > 0) {
        SdkManager::instance->LogEvent("asset:add", "2001", num);
        EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::NormalCollectDiamond, num));
    } else if (num < 0) {
        SdkManager::instance->LogEvent("asset:cost", "2001", -num);
        EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::ExtraSpendDiamond, num));
    }
    SetDiamond(Diamond() + num);
}

std::string DataManager::DateText(const LocalDateTime& day) {
    return day.Date().ToString();
}

std::optional<LocalDateTime> DataManager::ParseDate(const std::string& text) {
    auto parsed = LocalDateTime::Parse(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->Date();
}

std::string DataManager::TodayText() const {
    return DateText(Engine::Instance()->GetClock().Now());
}

int DataManager::GetDropAdCount(PropType type) {
    std::string today = TodayText();
    // A text that does not parse back (a damaged or foreign value) counts as another day.
    auto stored = ParseDate(ReadString(kDropDay, today));
    if (!stored || DateText(*stored) != today) {
        WriteString(kDropDay, today, Sync::None);
        WriteInt(DropKey(PropType::Hint).c_str(), kFreeVideosPerDay, Sync::None);
        WriteInt(DropKey(PropType::Delete).c_str(), kFreeVideosPerDay, Sync::None);
        return kFreeVideosPerDay;
    }
    WriteString(kDropDay, today, Sync::None);
    return ReadInt(DropKey(type).c_str(), kFreeVideosPerDay);
}

void DataManager::MinusDropAdCount(PropType type) {
    std::string key = DropKey(type);
    WriteInt(key.c_str(), ReadInt(key.c_str(), kFreeVideosPerDay) - 1, Sync::None);
}

void DataManager::GetGameThemeType(int& backId, int& buttonId, int& fontid) const {
    backId = ReadInt(kThemeBack, 0);
    buttonId = ReadInt(kThemeButton, 0);
    fontid = ReadInt(kThemeFont, 1);
}

void DataManager::GetGamrThemeFontColor(Color& textColor, Color& outlineColor) const {
    int font = ReadInt(kThemeFont, 1);
    textColor = Clamped(m_settings.ThemeFontTextColor, font);
    outlineColor = Clamped(m_settings.ThemeFontOutLineColor, font);
}

void DataManager::SetThemeBackId(int id) {
    WriteInt(kThemeBack, id, Sync::None);
}
void DataManager::SetThemeFontId(int id) {
    WriteInt(kThemeFont, id, Sync::None);
}
void DataManager::SetThemeButtonId(int id) {
    WriteInt(kThemeButton, id, Sync::None);
}

bool DataManager::GetCollectGiftState(int id) const {
    return ReadInt(GiftKey(id).c_str(), 0) == 1;
}
void DataManager::SetCollectGiftState(int id) {
    WriteInt(GiftKey(id).c_str(), 1, Sync::None);
}

void DataManager::InitGameInfo() {
    LanguageManager* language = LanguageManager::instance;
    const Country* country = language ? language->GetCountryData() : nullptr;
    if (!country) {
        Log::Write("[DataManager] no language bundle is active; there is no level list to play");
        return;
    }
    if (!m_settings.ResIsNative) {
        Log::Write("[DataManager] level packs are not in use yet; playing the shipped level list");
    }
    if (auto list = LoadLevelConfig(Engine::Instance()->Assets(), country->LevelWordData)) {
        m_catalogue.SetLevelAsset(std::move(list));
    }
}

DataManager& DataManager::CreateIfMissing() {
    if (instance) {
        return *instance;
    }
    Engine& engine = *Engine::Instance();
    Node& node = engine.Scenes().PersistentRoot().AddChild("DataManager");
    DataManager& data = node.AddComponent<DataManager>(GameSettings::Load(engine.Assets()));
    data.SetGuideEnabledQuery(
        [] { return !LanguageManager::instance || LanguageManager::instance->IsGuideEnabled(); });
    return data;
}

bool DataManager::ShowRewardVideo(VideoType type, std::function<void()> overEvent,
                                  std::function<void()> failEvent) {
    return AdGate::ShowRewardVideo(type, std::move(overEvent), std::move(failEvent));
}

bool DataManager::ShowAdInterstitial(std::function<void()> closeEvent, const std::string& placeName) {
    return AdGate::ShowAdInterstitial(std::move(closeEvent), placeName);
}

void DataManager::ShowBanner() {
    AdGate::ShowBanner();
}

bool DataManager::ShowCoolDownInterstitial(std::function<void()> closeEvent, const std::string& placeName) {
    if (levelCD) {
        return false;
    }
    if (!ShowAdInterstitial(std::move(closeEvent), placeName)) {
        return false;
    }
    levelCD = true;
    return true;
}

bool DataManager::HomeInterstitialDue() const {
    return AdGate::HomeInterstitialDue(LastHomeInterstitialTime(), Engine::Instance()->GetClock().Now());
}

void DataManager::Update(float deltaSeconds) {
    if (!levelCD) {
        return;
    }
    levelFrame += deltaSeconds;
    if (levelFrame >= kInterstitialCoolDown) {
        levelFrame = 0.0f;
        levelCD = false;
    }
}

} // namespace Quenbrook
