#include "game/ui/seams/Features.h"

#include <cassert>

#include "engine/core/Log.h"

namespace Quenbrook {

Features::Features() {
    assert(!instance && "one feature registry a world");
    instance = this;
}

Features::~Features() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Features::AddHomeFeature(std::unique_ptr<IHomeFeature> feature) {
    if (HomeFeature(feature->ButtonName())) {
        Log::Write("[Features] the home button " + feature->ButtonName() + " has a feature already");
        return;
    }
    m_home.push_back(std::move(feature));
}

void Features::AddPlayBarButton(std::unique_ptr<IPlayBarButton> button) {
    m_playBar.push_back(std::move(button));
}

void Features::AddHeadCounter(std::unique_ptr<IHeadCounter> counter) {
    m_headCounters.push_back(std::move(counter));
}

void Features::SetFaithPanel(std::unique_ptr<IFaithPanel> panel) {
    m_faithPanel = std::move(panel);
}

void Features::SetOnlineRewards(std::unique_ptr<IOnlineRewardSource> source) {
    m_onlineRewards = std::move(source);
}

void Features::OnSceneStart(std::function<void(const std::string& scene)> listener) {
    m_sceneStart.push_back(std::move(listener));
}

IHomeFeature* Features::HomeFeature(const std::string& buttonName) const {
    for (const auto& feature : m_home) {
        if (feature->ButtonName() == buttonName) {
            return feature.get();
        }
    }
    return nullptr;
}

void Features::NotifySceneStart(const std::string& scene) const {
    for (const auto& listener : m_sceneStart) {
        listener(scene);
    }
}

} // namespace Quenbrook
