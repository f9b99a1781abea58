#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Quenbrook {

// Named clips on a node, standing in for skeletal and animator clips. A clip is a duration and a
// function that poses the node for a time since the clip started. One clip plays at a time,
// advanced by the component's Update.
class ClipPlayer : public Component {
public:
    using Apply = std::function<void(Node& node, float secondsSinceStart)>;

    // A second clip of the same name replaces the first.
    void AddClip(const std::string& name, float duration, Apply apply);
    bool HasClip(const std::string& name) const { return m_clips.count(name) > 0; }

    // Poses the start of the clip now. A clip that does not loop runs onComplete once at its end;
    // a looping one never completes. Playing replaces the clip before it (its callback is
    // dropped); an unknown name logs and changes nothing.
    void Play(const std::string& name, bool loop, std::function<void()> onComplete = {});
    // Holds the pose it is in.
    void Stop();
    // Local position, scale, rotation and alpha as they were when the player was added.
    void ResetToSetupPose();

    bool IsPlaying() const { return m_bPlaying; }
    // The clip playing, or the one that last finished; empty after Stop.
    const std::string& CurrentClip() const { return m_current; }
    float ClipTime() const { return m_time; }

    void Awake() override;
    void Update(float deltaSeconds) override;

private:
    struct Clip {
        float duration;
        Apply apply;
    };
    struct Pose {
        Vec2 position;
        Vec2 scale{1, 1};
        float rotation = 0;
        float alpha = 1;
    };

    std::map<std::string, Clip> m_clips;
    Pose m_setupPose;
    std::string m_current;
    const Clip* m_pClip = nullptr;
    std::function<void()> m_onComplete;
    float m_time = 0;
    bool m_bLoop = false;
    bool m_bPlaying = false;
};

} // namespace Quenbrook
