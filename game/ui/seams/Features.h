#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/seams/FaithPanelSeam.h"
#include "game/ui/seams/HeadCounter.h"
#include "game/ui/seams/HomeFeature.h"
#include "game/ui/seams/OnlineRewardSource.h"
#include "game/ui/seams/PlayBarButton.h"

namespace Quenbrook {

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
    void SetOnlineRewards(std::unique_ptr<IOnlineRewardSource> source);
    // Hears the start of every scene, by name, after the scene is built.
    void OnSceneStart(std::function<void(const std::string& scene)> listener);

    // The feature that owns a home button, or null.
    IHomeFeature* HomeFeature(const std::string& buttonName) const;
    const std::vector<std::unique_ptr<IPlayBarButton>>& PlayBarButtons() const { return m_playBar; }
    const std::vector<std::unique_ptr<IHeadCounter>>& HeadCounters() const { return m_headCounters; }
    // The faith panel, or null while the game has none.
    IFaithPanel* FaithPanel() const { return m_faithPanel.get(); }
    // The online-time rewards behind the prop bar's gift button, or null.
    IOnlineRewardSource* OnlineRewards() const { return m_onlineRewards.get(); }

    // Told by the scene manager's builders once a scene is built.
    void NotifySceneStart(const std::string& scene) const;

private:
    std::vector<std::unique_ptr<IHomeFeature>> m_home;
    std::vector<std::unique_ptr<IPlayBarButton>> m_playBar;
    std::vector<std::unique_ptr<IHeadCounter>> m_headCounters;
    std::unique_ptr<IFaithPanel> m_faithPanel;
    std::unique_ptr<IOnlineRewardSource> m_onlineRewards;
    std::vector<std::function<void(const std::string&)>> m_sceneStart;
};

} // namespace Quenbrook
