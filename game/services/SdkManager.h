#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/store/SettingsStore.h"
#include "game/services/EventFields.h"
#include "game/services/RemoteConfig.h"
#include "game/services/SdkConfig.h"
#include "game/services/Services.h"

namespace Quenbrook {

class Engine;
class Node;

// The one facade between the game and the outside services: start-up, analytics and small device
// utilities. A plain object made with the game's world and kept for the whole run, reached through
// `instance` like every other long-lived manager; the world ends it with DestroyInstance so the
// next world starts fresh. Needs a live Engine. Written one concern a file: SdkManager.cpp (start-up),
// SdkManagerEvents.cpp, SdkManagerDevice.cpp (identities and device), SdkManagerAds.cpp and
// SdkManagerBridge.cpp.
class SdkManager {
public:
    static SdkManager* instance;
    // Makes the facade when there is none yet (the game does at start; tests that need no whole
    // game do it themselves).
    static SdkManager& CreateIfMissing();
    static void DestroyInstance();

    SdkManager(const SdkManager&) = delete;
    SdkManager& operator=(const SdkManager&) = delete;

    // Settings keys of the identities: the install id, the backend's sign-in id, the social
    // network's user id and the push-message token.
    static constexpr const char* KEY_UUID = "Key_fbu_uuid";
    static constexpr const char* KEY_FBAUTH_ID = "Key_fbauth_id";
    static constexpr const char* KEY_THIRD_ID = "Key_thi_uid";
    static constexpr const char* KEY_FCM_TOKEN = "Key_fcm_token";
    // The key that fetches the push token's messages; unlike the token it is never logged or shared.
    static constexpr const char* KEY_FCM_KEY = "Key_fcm_key";
    // The backend sign-in's credential, so that the next start signs in as the same user.
    static constexpr const char* KEY_FBAUTH_TOKEN = "Key_fbauth_token";
    static constexpr const char* kBridgeName = "SdkBridge";

    // Starts everything, once per run; later calls return at once. defaults are the default
    // remote-configuration values, kept for when remote configuration arrives.
    void InitSdk(const std::optional<nlohmann::json>& defaults = std::nullopt);

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& fieldKey, EventFields fieldVal);
    // The caller's fields receive "uid" once the backend user id is known.
    void LogEvent(const std::string& eventName, EventFields& fields);
    void LogEvent(const std::string& eventName, EventFields&& fields) { LogEvent(eventName, fields); }

    // One attribution event, when the configuration has a token for the name.
    void AdjustTrackEvent(const std::string& eventName);
    void LogAchieveLevel(int level, const std::string& levelStr, bool success);
    void LogCompleteTutorial(const std::string& contentId, bool success);

    // --- identity and cloud save (SdkManagerCloud.cpp, SdkManagerSocial.cpp)
    using PlayerData = std::map<std::string, nlohmann::json>;
    // The backend address of this run ("" keeps the configuration's "BackendUrl"); before InitSdk.
    void SetBackendAddress(const std::string& url) { m_backendOverride = url; }
    // Writes one mirrored value to the player's cloud record, while the player is logged in to the
    // social network and the backend, its database and data saving are on; otherwise nothing.
    void SavePlayerData(const std::string& key, const ISettingsStore::Value& value);
    // Every mirrored value the store holds, in one write, under the same conditions.
    void SaveAllPlayerData();
    // All values of the player's cloud record; an empty map at once when saving is off. A read that
    // fails calls onFailed (when given) and not onGotData.
    void GetPlayerData(std::function<void(const PlayerData&)> onGotData,
                       std::function<void()> onFailed = nullptr);
    // Stores the mirrored keys of a cloud record, each in its own type, and saves the store; the
    // record's own fields and unknown keys are skipped with one log line. Returns how many were stored.
    int RestorePlayerData(const PlayerData& data);
    // Social login, then the link check; onSucceed hears its code (0 linked here or no backend,
    // 1 newly linked, 2 linked to another saved player, kept as TmpOldUid).
    void FBLogin(std::function<void(int code)> onSucceed, std::function<void()> onFailed = nullptr);
    void CheckLoginUserId(const std::string& userId, std::function<void(int code)> onLoginSucceed);
    bool FBIsLoggedIn() const;
    void FBLogout();
    // The take-over of a saved game: mode 1 copies the other player's record here, mode 0 keeps
    // this one; both link the social account to this player and delete the other record. A request
    // that fails calls onFailed (when given) instead of onLoadComplete and leaves the link as it was.
    void FBLoadGameData(int mode, std::function<void()> onLoadComplete,
                        std::function<void()> onFailed = nullptr);
    void ChangeGamePlayerData(int mode, const std::string& userId, std::function<void()> onLoadComplete,
                              std::function<void()> onFailed = nullptr);
    // The social profile and friends as maps; nothing when not logged in or not an object.
    void FBGetMyInfo(std::function<void(std::optional<nlohmann::json>)> onGotMyInfo);
    void FBGetFriendInGame(std::function<void(std::optional<nlohmann::json>)> onGot);
    const std::string& TmpOldUid() const { return m_tmpOldUid; }
    // "uc_ids"/"fbId"/app id: the app's package id with "." as "_".
    std::string AppId() const;

    // --- deep links and the push token (SdkManagerLinks.cpp)
    // A link the system handed over, read as outside input: refused links log one line and
    // nothing else; a referrer becomes the event "custom:fb:dylink" with its fields.
    void OnDynamicLink(const std::string& link);
    // Keeps the latest push registration token for the player record.
    void OnTokenReceived(const std::string& token);
    // Push messages are only logged; one that is not a JSON object is skipped with one line.
    void OnMessageReceived(const nlohmann::json& message);
    // How often the queue of push messages is fetched while the game runs.
    static constexpr float kPushFetchSeconds = 60.0f;

    // --- link sharing (SdkManagerShare.cpp)
    // Whether a link can be shared: the social network is up and a share base address is set.
    bool CanShareLink() const;
    // The share address of a page type; "" without a base address. The remote share configuration
    // is kept for the run once a read finds it.
    std::string GetShareLink(const std::string& pageType);
    // Shares the link on the social network; completion gets 1 once it was shared, 0 when it was
    // cancelled or failed (an empty link answers 0 at once).
    void FBShareLink(const std::string& link, const std::function<void(int)>& completion);

    // --- image shares and the screenshot (SdkManagerBridge.cpp); no game flow uses them yet
    // Each keeps cb until the bridge's OnFBShareCallback answers, which calls it once.
    void FBShareImage(const std::string& imagePath, std::function<void(int)> cb);
    void FBShareImageBinary(std::string_view data, std::function<void(int)> cb);
    void FBShareImageSBinary(std::string_view data, std::function<void(int)> cb);
    void FBShareScreenShot(std::function<void(int)> cb);
    // From the bridge: the kept callback hears 1 for "1" and 0 otherwise, then is forgotten.
    void OnFBShareCallback(const std::string& message);
    void SysShareScreenshot();
    // Writes the screen into "shot/screenshot.png" of the persistent folder, replacing the one
    // before; the file's path, or "" when the screen could not be captured.
    std::string CaptureScreenshotFile();
    static constexpr const char* kScreenshotFile = "shot/screenshot.png";

    // --- the photo album (SdkManagerAlbum.cpp), through the app's native activity
    // The album folder, "" when there is none.
    std::string GetAlbumPath() const;
    // The native result: 0 once the picture is in the album, −1 when it could not be written.
    int SaveImageToAlbum(const std::string& filePath, std::string_view data, int quality);
    int SaveImageToAlbum2(const std::string& filePath, std::string_view data, int quality);
    void RefreshAlbum(const std::string& filePath);

    // --- ads: the wrapper around the mediation service
    // Starts the service; reached at start-up and again when tracking is authorised, so every
    // handler is registered once only.
    void InitAdSDK();
    // False when no video is ready: a load starts and the callbacks are not kept. Otherwise the
    // pair replaces the previous one; overEvent runs when the reward is granted, failEvent once
    // when the player closes the video before it. A show that fails to display runs neither and
    // lets the pair go.
    bool ShowAdRewardVideo(const std::string& placeName, std::function<void()> overEvent,
                           std::function<void()> failEvent);
    bool IsRewardedVideoAvailable() const;
    // closeEvent is kept whether or not an ad is ready; a close runs the latest one kept.
    bool ShowAdInterstitial(std::function<void()> closeEvent, const std::string& placeName);
    bool ShowAdBanner();
    void HideAdBanner();
    int NumberAdClicked() const;
    void SetNumberAdClicked(int value);
    // One more ad click; the second click ever is an attribution milestone.
    void CheckNumberAdClicked();
    // Seconds before the next load after n failures in a row.
    static float LoadRetryDelay(int attempt);

    // Ad clicks ever, for the attribution service ("adj").
    static constexpr const char* KEY_AD_CLICKED = "adj_NumberClicked";
    // The attribution service's name for the mediation service in use.
    static constexpr const char* kAdRevenueSource = "local_mediation";

    // Failed loads in a row of the rewarded video ("re") and of the interstitial; a load that
    // succeeds starts over.
    int ReRetryAttempt() const { return m_reRetryAttempt; }
    int RetryAttempt() const { return m_retryAttempt; }

    // The ad settings in use: the configuration's, or the built-in ones where it has none.
    const std::string& MAX_ReAdUnitId() const { return m_reAdUnitId; }
    const std::string& MAX_InterAdUnitId() const { return m_interAdUnitId; }
    const std::string& MAX_BannerAdUnitId() const { return m_bannerAdUnitId; }
    bool HasAdSdkKey() const { return !m_maxSdkKey.empty(); }

    // --- remote configuration (SdkManagerRemoteConfig.cpp)
    // "" while the backend is off; "SpreadConf" with no value reads as DefaultMoreGames.
    std::string GetRemoteConfigStringValue(const std::string& key) const;
    // False while the backend is off; a value reads true when it is "true" or "1".
    bool GetRemoteConfigBooleanValue(const std::string& key) const;
    // 0 no prompt, 1 an optional prompt (at most "DayLimited" a day), 2 a forced update.
    int AppUpdateStatus();
    // The version-number rule (VersionNumber.h).
    static std::optional<int64_t> GetVersionNum(const std::string& resVer, bool useShort);
    // The remote-configuration keys and the update prompt's settings keys.
    static constexpr const char* KEY_APP_UPDATE_TIP = "KEY_APP_UPDATE_TIP";
    static constexpr const char* KEY_APP_UPDATE_TIP_NUM = "KEY_APP_UPDATE_TIP_NUM";

    // Makes the update folder and the install id; the file-storage update route starts from here.
    void PrepareResourceUpdate();

    bool NetworkAvailable() const;
    // The first stored identity that is not "guest": install id, backend id, social id.
    std::string GetUID() const;
    // There is no Android runtime on the desktop.
    std::string GetAndroidID() const { return "unknown"; }
    // The local time now as Unix seconds.
    int64_t GetCurTimeStamp() const;

    bool IsDebug() const { return m_bIsDebug; }
    bool IsInited() const { return m_bIsInited; }
    bool IsFirebaseInited() const { return m_bIsFirebaseInited; }
    bool IsConfigLoaded() const { return m_config.has_value(); }
    const std::string& Uid() const { return m_uid; }
    void SetUid(std::string uid) { m_uid = std::move(uid); }
    const std::string& FcmToken() const { return m_fcmToken; }
    const nlohmann::json& DefaultRemoteConfig() const { return m_defaultRemoteConfig; }
    bool RemoteConfigInitialized() const { return m_bRemoteConfigInitialized; }

    // The configuration's copies; the enable flags may later be changed by remote configuration.
    const std::string& KEY_Flurry() const { return m_keyFlurry; }
    const std::string& Adjust_Key() const { return m_adjustKey; }
    const std::string& Adjust_Events() const { return m_adjustEvents; }
    const std::string& FirebaseHost() const { return m_firebaseHost; }
    const std::string& DefaultShareLink() const { return m_defaultShareLink; }
    const std::string& DefaultMoreGames() const { return m_defaultMoreGames; }
    const std::string& AppTxt() const { return m_appTxt; }
    bool FirebaseEnabled() const { return m_bFirebaseEnabled; }
    bool FirebaseDbEnabled() const { return m_bFirebaseDbEnabled; }
    bool FirebaseEventEnabled() const { return m_bFirebaseEventEnabled; }
    bool FirebaseDataEnabled() const { return m_bFirebaseDataEnabled; }
    void SetFirebaseDbEnabled(bool enabled) { m_bFirebaseDbEnabled = enabled; }
    void SetFirebaseEventEnabled(bool enabled) { m_bFirebaseEventEnabled = enabled; }
    void SetFirebaseDataEnabled(bool enabled) { m_bFirebaseDataEnabled = enabled; }
    const SdkConfig* Config() const { return m_config ? &*m_config : nullptr; }

    Services& GetServices() { return *m_services; }
    AnalyticsRecorder& Recorder() { return m_services->Recorder(); }
    Node* Bridge() const { return m_bridge; }

private:
    SdkManager();
    ~SdkManager();

    void InitializeRemoteConfig();
    // The default of "APP_CFG_LINK_DOWNLOAD".
    std::string StorePage() const;
    void ReadConfig();
    void StartAttribution();
    void StartSocial();
    void StartEventAnalytics();
    void StartBackend();
    void OnDependencyResult(DependencyStatus status);
    void SignInAnonymously();
    void RegisterLinkHandlers();
    // Registers for push messages, then runs then (the sign-in, so a new record takes the token).
    void RegisterPush(std::function<void()> then);
    void FetchPushMessages();
    void DropLinksForThisRun();
    void OnSignedIn(const BackendSignIn& result);
    void LogLoginEvent(int64_t now);
    void UpdatePlayerRecord(int64_t now);
    bool CanSavePlayerData() const;
    void Relink(const std::string& userId, std::function<void()> done, std::function<void()> onFailed);
    void FetchRemoteConfig();
    void OnRemoteConfigFetched(bool ok, const std::map<std::string, std::string>& values);
    void ReadAdSettings();
    void OnAdSdkInitialized();
    void SetUpRewarded();
    void SetUpInterstitial();
    // What the rewarded video and the interstitial share: the attempt counter reset by a load and
    // raised by a failure, which retries after LoadRetryDelay; a reload after the ad hides (then
    // afterHidden runs) or fails to display; clicks and revenue. Registered once per format.
    void SetUpFullScreen(AdUnitEvents& events, bool& handlersAdded, int& attempt, void (SdkManager::*load)(),
                         std::function<void()> afterHidden);
    void MakeBridge();
    void SetUpBanner();
    void LoadRewarded();
    void EndRewardShowUnrewarded();
    void LoadInterstitial();
    void ReportAdRevenue(const AdInfo& info);

    Engine& m_engine;
    std::unique_ptr<Services> m_services;
    std::optional<SdkConfig> m_config;
    Node* m_bridge = nullptr;

    bool m_bIsInited = false;
    bool m_bIsDebug = false;
    bool m_bIsFirebaseInited = false;
    std::string m_uid;
    std::string m_fcmToken;
    std::string m_fcmKey;
    nlohmann::json m_defaultRemoteConfig;
    std::unique_ptr<LocalRemoteConfig> m_remoteConfig;
    bool m_bRemoteConfigInitialized = false;
    std::string m_tmpOldUid;
    std::string m_backendOverride;
    std::string m_backendUrl;

    std::string m_keyFlurry;
    std::string m_adjustKey;
    std::string m_adjustEvents;
    std::string m_firebaseHost;
    std::string m_defaultShareLink;
    std::string m_defaultMoreGames;
    std::string m_appTxt;
    // The remote share configuration, kept once a read finds it.
    std::optional<nlohmann::json> m_shareConfig;
    bool m_bFirebaseEnabled = false;
    bool m_bFirebaseDbEnabled = true;
    bool m_bFirebaseEventEnabled = true;
    bool m_bFirebaseDataEnabled = false;

    std::string m_maxSdkKey;
    std::string m_reAdUnitId;
    std::string m_interAdUnitId;
    std::string m_bannerAdUnitId;
    bool m_bAdInitHandler = false;
    bool m_bRewardedHandlers = false;
    bool m_bInterstitialHandlers = false;
    bool m_bBannerHandlers = false;
    bool m_bBannerWanted = false;
    int m_reRetryAttempt = 0;
    int m_retryAttempt = 0;
    std::function<void()> m_rewardOverEvent;
    // Runs once when the kept show is closed before its reward.
    std::function<void()> m_rewardFailEvent;
    // The kept show has started and has neither paid nor ended yet.
    bool m_bRewardShowOpen = false;
    std::function<void()> m_interstitialCloseEvent;
    std::function<void(int)> m_shareImageCallback;
    // Handlers and retries that the ad network holds end with this object.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
