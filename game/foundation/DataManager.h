#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/LocalDateTime.h"
#include "engine/scene/Component.h"
#include "game/foundation/ads/VideoType.h"
#include "game/foundation/content/GameSettings.h"
#include "game/foundation/content/LevelCatalogue.h"
#include "game/foundation/content/LevelContentSource.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

class Image;

// The player's lasting state, the level catalogue and the values the scenes share. Lives on a
// persistent object for the whole run; every property reads and writes the settings store at
// once (there is no copy in memory), saving and mirroring to the cloud save where the key asks
// (store/PlayerValues.h holds the keys). Its parts are written one concern a file:
// DataManagerValues.cpp, DataManagerDiamonds.cpp, DataManagerThemes.cpp, DataManagerAds.cpp and
// DataManagerCatalogue.cpp.
class DataManager : public Component {
public:
    static DataManager* instance;

    explicit DataManager(GameSettings settings = {});
    ~DataManager() override;

    // --- values placed by the content
    const GameSettings& Settings() const { return m_settings; }
    float Deadline() const { return m_settings.Deadline; }
    int PropHintCost() const { return m_settings.PropHintCost; }
    int PropTimeCost() const { return m_settings.PropTimeCost; }
    int PropDeleteCost() const { return m_settings.PropDeleteCost; }
    // The build variant whose result dialogs show interstitials and a video button (GameSettings).
    bool IsTarn() const { return m_settings.IsTarn; }
    // Level content and pictures come from the app itself only; the shipped pack's version.
    bool ResIsNative() const { return m_settings.ResIsNative; }
    const std::string& ResNativeVer() const { return m_settings.ResNativeVer; }
    // The content server's base address (its path ends in "/prod"); empty asks no server.
    const std::string& ResBaseUrl() const { return m_settings.ResBaseUrl; }

    // --- run-time values shared between scenes
    // The interstitial cool-down ("CD") runs, and its seconds so far.
    bool LevelCD() const { return m_levelCD; }
    void SetLevelCD(bool running) { m_levelCD = running; }
    float LevelFrame() const { return m_levelFrame; }
    // The level scene is to open the first level of the next chapter.
    bool WillEnterNext() const { return m_willEnterNext; }
    void SetWillEnterNext(bool value) { m_willEnterNext = value; }
    // The home scene has been entered from the level scene since the game started.
    bool MainToStart() const { return m_mainToStart; }
    void SetMainToStart(bool value) { m_mainToStart = value; }
    static constexpr float kInterstitialCoolDown = 60.0f;

    // Keeps the saves of the writes made during its life for one save at its end: a payment and
    // the progress it belongs to are durable together (see StoredValues::BeginBatch). It may
    // outlive the frame it was made in; one that outlives the DataManager does nothing.
    class SaveTransaction {
    public:
        SaveTransaction();
        ~SaveTransaction();
        SaveTransaction(const SaveTransaction&) = delete;
        SaveTransaction& operator=(const SaveTransaction&) = delete;

    private:
        DataManager* m_data;
    };

    // The one reader and writer of the save game, for the values other subsystems keep in their
    // own headers: their saves (Values().Save()) wait for an open SaveTransaction like the player
    // store's own, so that they are durable together with what it holds.
    StoredValues& Values() { return m_values; }
    const StoredValues& Values() const { return m_values; }

    // --- persisted values
    int Diamond() const;
    void SetDiamond(int value);
    int PropHint() const;
    void SetPropHint(int value);
    int PropTime() const;
    void SetPropTime(int value);
    int PropDeleteAnswer() const;
    void SetPropDeleteAnswer(int value);
    int CurrentChapter() const;
    void SetCurrentChapter(int value);
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int CurrentOrder() const;
    void SetCurrentOrder(int value);
    // Levels finished in total: one puzzle piece each, four to a picture.
    int PicPieces() const;
    // Diamonds of a chapter reward not yet paid; PayPendingChapterReward pays them at a start.
    int ChapterRewardPending() const;
    void SetChapterRewardPending(int value);
    void PayPendingChapterReward();
    void SetPicPieces(int value);
    // Also true when the active language runs no tutorial.
    bool GuideNormal() const;
    void SetGuideNormal(bool value);
    int GuideNormalStep() const;
    void SetGuideNormalStep(int value);
    // The player rated the game well and was sent to the store page.
    bool GuideRateGame() const;
    void SetGuideRateGame(bool value);
    // "Dialy": the daily check-in's state and the date of its last check-in.
    int DialyRewarded() const;
    void SetDialyRewarded(int value);
    std::string DialyRewardedTime() const;
    void SetDialyRewardedTime(const std::string& value);
    std::string LastHomeInterstitialTime() const;
    void SetLastHomeInterstitialTime(const std::string& value);
    // The one-time diamonds for the social-network login were paid.
    bool FacebookGoldReceived() const;
    void SetFacebookGoldReceived(bool value);
    // The player asked not to see the free-diamonds dialog again.
    bool IsShowVideoDialog() const;
    void SetIsShowVideoDialog(bool value);
    // True while the stored value is 0: the player is in the first week of check-ins.
    bool GetIsFirstWeek() const;
    void SetIsFirstWeek(int value);
    // The check-in avatar icon was received.
    bool GetDialyHeadIconState() const;
    void SetDialyHeadIconState(bool value);
    // The version of the level pack stored on this device.
    std::string NativeResVer() const;
    void SetNativeResVer(const std::string& value);

    // Whether the active language runs the level tutorial; the language manager tells.
    void SetGuideEnabledQuery(std::function<bool()> query) { m_guideEnabled = std::move(query); }

    // --- diamonds, free videos, themes, collection gifts
    // The one way to pay or charge diamonds with its bookkeeping; there is no lower bound.
    void AddDiamond(int num);
    // Free prop videos ("drop" ads) left today; the first call of a new day starts it anew.
    int GetDropAdCount(PropType type);
    void MinusDropAdCount(PropType type);
    void GetGameThemeType(int& backId, int& buttonId, int& fontid) const;
    // The colours of the text-colour theme ("Gamr": game).
    void GetGamrThemeFontColor(Color& textColor, Color& outlineColor) const;
    void SetThemeBackId(int id);
    void SetThemeFontId(int id);
    void SetThemeButtonId(int id);
    bool GetCollectGiftState(int id) const;
    void SetCollectGiftState(int id);

    // --- the ad gate: what the rest of the game calls to show ads
    // True when a video started; overEvent runs once when its reward is granted. On false a load
    // starts and neither callback ever runs.
    bool ShowRewardVideo(VideoType type, std::function<void()> overEvent,
                         std::function<void()> failEvent = nullptr);
    // True when an interstitial started; closeEvent runs when the player closes it. A caller that
    // continues its flow in closeEvent continues it itself on false.
    bool ShowAdInterstitial(std::function<void()> closeEvent, const std::string& placeName);
    void ShowBanner();
    bool CanPlayBanner() const { return true; }
    bool CanPlayInterstitialNext() const { return true; }
    // For the placements with a cool-down: nothing is requested while it runs (false), and an
    // interstitial that shows starts it.
    bool ShowCoolDownInterstitial(std::function<void()> closeEvent, const std::string& placeName);
    // The date gate of the back-to-home placements, on "LastHomeInterstitialTime".
    bool HomeInterstitialDue() const;

    // The local date at midnight as the store keeps dates, and its parse; a text that does not
    // parse reads as no date.
    static std::string DateText(const LocalDateTime& day);
    static std::optional<LocalDateTime> ParseDate(const std::string& text);
    std::string TodayText() const;

    // --- the catalogue
    LevelCatalogue& Catalogue() { return m_catalogue; }
    const LevelCatalogue& Catalogue() const { return m_catalogue; }
    const std::shared_ptr<const LevelConfig>& LevelAsset() const;
    const LevelItem* GetLevelData(int nChapter, int nLevel, int nOrder) const;
    const LevelItem* GetLevelData(int nID) const;
    int MaxChapter() const;
    std::optional<std::string> GetShareBgById(int nChapter) const;
    int GetShareId() const;
    std::optional<std::string> GetSpriteByItemID(int itemId) const;

    // Sets the level list of the active language: the shipped list when ResIsNative, else the
    // downloaded or shipped level pack.
    void InitGameInfo();
    // Puts a question picture into slot: a built-in one, a cached download or a fresh download
    // (ResourceUpdate). succ or fail runs once at most; a built-in picture that is missing calls
    // neither.
    void LoadLevelImage(const std::string& imageName, Image& slot, std::function<void()> succAction,
                        std::function<void()> failAction);
    // The level scene hands over its no-network panel for the picture loader.
    void SetNetworkPrompt(INetworkPrompt& prompt, LifeToken life);

    // Made by the home scene on its first start and kept across scene loads.
    static DataManager& CreateIfMissing();

    void Update(float deltaSeconds) override;

private:
    friend class SaveTransaction;
    StoredValues m_values;
    int m_openTransactions = 0;
    GameSettings m_settings;
    LevelCatalogue m_catalogue;
    std::function<bool()> m_guideEnabled;
    bool m_levelCD = false;
    float m_levelFrame = 0.0f;
    bool m_willEnterNext = false;
    bool m_mainToStart = false;
};

} // namespace Quenbrook
