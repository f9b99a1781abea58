#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/Animation.h"

namespace Quenbrook::TweenDetail {

// A timeline of tweens, nested sequences and callbacks, each placed at a time. Moving the
// sequence moves every part to the matching time on its own timeline, so time left over when one
// step ends is already spent on the next. Callbacks run once, in time order, when they are reached.
class SequenceCore final : public Animation {
public:
    SequenceCore() = default;
    ~SequenceCore() override;

    float BodyDuration() const override;

    // Placing refuses (with a log line) once the sequence has started, and takes only parts that
    // have not started and are in no other sequence.
    void Insert(float at, const std::shared_ptr<Animation>& part);
    void Append(const std::shared_ptr<Animation>& part);
    void Join(const std::shared_ptr<Animation>& part);
    void InsertCallback(float at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);

protected:
    void Begin() override;
    void Render(float bodyPosition, bool runCallbacks) override;
    void RestartPass(bool forwards) override;

private:
    struct Part {
        float start;
        std::shared_ptr<Animation> animation;
    };
    struct Cue {
        float at;
        std::function<void()> callback;
    };

    bool AcceptsChanges() const;
    bool Accepts(const Animation* part) const;
    float ComputeDuration() const;
    void MoveParts(float bodyPosition, bool forwards, bool runCallbacks);

    std::vector<Part> m_parts; // by start time, ties in the order they were placed
    std::vector<Cue> m_cues;   // by time, ties in the order they were placed
    float m_intervalEnd = 0.0f;
    float m_lastStart = 0.0f; // where Join places
    float m_duration = 0.0f;  // fixed when the sequence starts
    float m_bodyPosition = 0.0f;
    bool m_bPassBegins = false; // a callback right at the start of this pass is still due
};

} // namespace Quenbrook::TweenDetail
