/*
 * Tweens a value through a getter and a setter, or just lets time pass. The start value is read
 * when the tween begins rather than when it is built, so it picks up changes made in between; each
 * step then writes a blend of start and end.
 */
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/detail/TweenCore.h"

namespace Quenbrook::TweenDetail {

inline float Offset(float from, float by) {
    return from + by;
}
inline Vec2 Offset(Vec2 from, Vec2 by) {
    return from + by;
}
inline Color Offset(Color from, Color by) {
    return {from.r + by.r, from.g + by.g, from.b + by.b, from.a + by.a};
}

// Tweens a value read and written through accessors (a float, a Vec2 or a Color).
template <typename T> class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(float duration, T to, Getter getter, Setter setter, const Node* targetNode,
               LifeToken targetLife)
        : TweenCore(duration, targetNode, std::move(targetLife)), m_to(to), m_getter(std::move(getter)),
          m_setter(std::move(setter)) {}

protected:
    void Begin() override {
        // The accessors may reach into the target, so the getter is not called once it has gone.
        if (!TargetAlive()) {
            return;
        }
        m_from = m_getter();
        // From 10 with a value of 5, a relative tween ends at 15 and an absolute one at 5. m_to
        // stays untouched, so another Begin works from the value read then.
        m_end = m_bRelative ? Offset(m_from, m_to) : m_to;
    }
    void Apply(float easedProgress) override { m_setter(Lerp(m_from, m_end, easedProgress)); }

private:
    T m_to;
    T m_from{};
    T m_end{};
    Getter m_getter;
    Setter m_setter;
};

// A wait that writes nothing: a delay with a completion callback.
class EmptyTween final : public TweenCore {
public:
    EmptyTween(float duration, LifeToken owner) : TweenCore(duration, nullptr, std::move(owner)) {}

protected:
    void Apply(float) override {}
};

} // namespace Quenbrook::TweenDetail
