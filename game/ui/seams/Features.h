#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/seams/DailyFaithSeam.h"
#include "game/ui/seams/FaithPanelSeam.h"
#include "game/ui/seams/HeadCounter.h"
#include "game/ui/seams/HomeFeature.h"
#include "game/ui/seams/HomeSeams.h"
#include "game/ui/seams/OnlineRewardSource.h"
#include "game/ui/seams/PlayBarButton.h"

namespace Quenbrook {

class Node;

// What the game's features register with the scenes. The game's world makes it before any scene
// and fills it once (game/Game.cpp); scenes read it when they are built. A subsystem joins the
// home screen, the level scene or the head by registering here, never by editing a scene.
class Features {
public:
    static inline Features* instance = nullptr;

    Features();
    ~Features();
    Features(const Features&) = delete;
    Features& operator=(const Features&) = delete;

    void AddHomeFeature(std::unique_ptr<IHomeFeature> feature);
    void AddPlayBarButton(std::unique_ptr<IPlayBarButton> button);
    void AddHeadCounter(std::unique_ptr<IHeadCounter> counter);
    void SetFaithPanel(std::unique_ptr<IFaithPanel> panel);
    void SetDailyFaith(std::unique_ptr<IDailyFaith> faith) { m_dailyFaith = std::move(faith); }
    void SetOnlineRewards(std::unique_ptr<IOnlineRewardSource> source);
    void SetChallenge(std::unique_ptr<IHomeChallenge> challenge) { m_challenge = std::move(challenge); }
    void SetLuckyWheel(std::unique_ptr<ILuckyWheel> wheel) { m_wheel = std::move(wheel); }
    void SetProfile(std::unique_ptr<IPlayerProfile> profile) { m_profile = std::move(profile); }
    void SetSocialLogin(std::unique_ptr<ISocialLogin> social) { m_social = std::move(social); }
    void SetHomeMessages(std::unique_ptr<IHomeMessages> messages) { m_messages = std::move(messages); }
    void SetDailyCheckIn(std::unique_ptr<IDailyCheckIn> checkIn) { m_checkIn = std::move(checkIn); }
    // The home's step after the daily check-in: the check-in runs it once it is done with (or has
    // nothing to show); without a check-in the home runs it one frame after it shows.
    void SetAfterCheckIn(std::function<void()> step) { m_afterCheckIn = std::move(step); }
    void RunAfterCheckIn() const {
        if (m_afterCheckIn) {
            m_afterCheckIn();
        }
    }
    // Starts play from the home screen as its play button does (the game sets it).
    void SetHomePlay(std::function<void()> play) { m_homePlay = std::move(play); }
    void StartHomePlay() const {
        if (m_homePlay) {
            m_homePlay();
        }
    }
    // Redraws the home's wheel button and its badges (the game sets it); the wheel runs it when
    // its dialog closes.
    void SetWheelButtonRefresh(std::function<void()> refresh) { m_wheelButtonRefresh = std::move(refresh); }
    void RefreshWheelButton() const {
        if (m_wheelButtonRefresh) {
            m_wheelButtonRefresh();
        }
    }
    // Opens the chapter collection in a scene's dialog layer (the collection sets it); the level's
    // prop bar shows its collection button only when there is one.
    void SetOpenCollection(std::function<void(Node& dialogLayer)> open) {
        m_openCollection = std::move(open);
    }
    bool HasCollection() const { return static_cast<bool>(m_openCollection); }
    void OpenCollection(Node& dialogLayer) const {
        if (m_openCollection) {
            m_openCollection(dialogLayer);
        }
    }
    // Redraws the home's social-login and more-games buttons (the game sets it); the social login
    // runs it when a login or logout from its dialog or the settings has ended.
    void SetSocialButtonsRefresh(std::function<void()> refresh) {
        m_socialButtonsRefresh = std::move(refresh);
    }
    void RefreshSocialButtons() const {
        if (m_socialButtonsRefresh) {
            m_socialButtonsRefresh();
        }
    }
    // Has the managers that keep parts of the save game in memory read it again (the game sets it);
    // run after a saved game from the cloud replaced the store's values.
    void SetSaveGameReload(std::function<void()> reload) { m_saveGameReload = std::move(reload); }
    void ReloadSaveGame() const {
        if (m_saveGameReload) {
            m_saveGameReload();
        }
    }
    // Hears the start of every scene, by name, after the scene is built.
    void OnSceneStart(std::function<void(const std::string& scene)> listener);

    // The feature that owns a home button, or null.
    IHomeFeature* HomeFeature(const std::string& buttonName) const;
    const std::vector<std::unique_ptr<IPlayBarButton>>& PlayBarButtons() const { return m_playBar; }
    const std::vector<std::unique_ptr<IHeadCounter>>& HeadCounters() const { return m_headCounters; }
    // The faith panel, or null while the game has none.
    IFaithPanel* FaithPanel() const { return m_faithPanel.get(); }
    // What right answers and the daily faith tasks feed, or null while the game has no faith.
    IDailyFaith* DailyFaith() const { return m_dailyFaith.get(); }
    // The online-time rewards behind the prop bar's gift button, or null.
    IOnlineRewardSource* OnlineRewards() const { return m_onlineRewards.get(); }
    // Each of these is null while the game has no such feature.
    IHomeChallenge* Challenge() const { return m_challenge.get(); }
    ILuckyWheel* LuckyWheel() const { return m_wheel.get(); }
    IPlayerProfile* Profile() const { return m_profile.get(); }
    ISocialLogin* SocialLogin() const { return m_social.get(); }
    IHomeMessages* HomeMessages() const { return m_messages.get(); }
    IDailyCheckIn* DailyCheckIn() const { return m_checkIn.get(); }

    // Told by the scene manager's builders once a scene is built.
    void NotifySceneStart(const std::string& scene) const;

private:
    std::vector<std::unique_ptr<IHomeFeature>> m_home;
    std::vector<std::unique_ptr<IPlayBarButton>> m_playBar;
    std::vector<std::unique_ptr<IHeadCounter>> m_headCounters;
    std::unique_ptr<IFaithPanel> m_faithPanel;
    std::unique_ptr<IDailyFaith> m_dailyFaith;
    std::unique_ptr<IOnlineRewardSource> m_onlineRewards;
    std::unique_ptr<IHomeChallenge> m_challenge;
    std::unique_ptr<ILuckyWheel> m_wheel;
    std::unique_ptr<IPlayerProfile> m_profile;
    std::unique_ptr<ISocialLogin> m_social;
    std::unique_ptr<IHomeMessages> m_messages;
    std::unique_ptr<IDailyCheckIn> m_checkIn;
    std::vector<std::function<void(const std::string&)>> m_sceneStart;
    std::function<void()> m_afterCheckIn;
    std::function<void()> m_wheelButtonRefresh;
    std::function<void()> m_homePlay;
    std::function<void(Node&)> m_openCollection;
    std::function<void()> m_socialButtonsRefresh;
    std::function<void()> m_saveGameReload;
};

// The running game's daily faith, or null; looked up at each use, so a scene's callbacks never
// hold on to a registry of another world.
inline IDailyFaith* RegisteredDailyFaith() {
    return Features::instance ? Features::instance->DailyFaith() : nullptr;
}

} // namespace Quenbrook
