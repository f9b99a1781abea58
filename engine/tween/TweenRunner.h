#pragma once

#include <memory>
#include <vector>

namespace Quenbrook {

class Node;

namespace TweenDetail {
class Animation;
}

// Owns the running tweens and sequences and moves them by frame time. The factories register
// with the current runner: the one made last, until it is destroyed. Callbacks may make and kill
// tweens during Update: a new one is first moved in the next Update, a killed one never again.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner* Current();

    void Add(std::shared_ptr<TweenDetail::Animation> animation);
    void Update(float deltaSeconds);

    void KillAll();
    // Every tween that writes to this node or to one of its components (not those inside
    // sequences, whose sequence owns them).
    void Kill(const Node& node, bool complete = false);
    // Tweens and sequences still running at the top level.
    size_t ActiveCount() const;

private:
    void Sweep();

    std::vector<std::shared_ptr<TweenDetail::Animation>> m_animations;
    bool m_bUpdating = false;
    int m_walkDepth = 0;
};

} // namespace Quenbrook
