#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Quenbrook {

class Graphic;
class Image;
class Node;

// Making tweens. Each one registers with TweenRunner::Current() and is first moved by its next
// Update (without a runner it logs and comes back inactive). Start values are read when a tween
// starts, after its delay. Every tween on a node or a component dies with that node.
namespace Tweens {

// The node's centre to a canvas point, whatever its parents do meanwhile.
Tween Move(Node& node, Vec2 canvasTarget, float duration);
Tween LocalMove(Node& node, Vec2 target, float duration);
Tween LocalMoveX(Node& node, float x, float duration);
Tween LocalMoveY(Node& node, float y, float duration);
Tween Scale(Node& node, float scale, float duration);
Tween Scale(Node& node, Vec2 scale, float duration);
// Local rotation to an angle in degrees, straight there (no shortest way round); use SetRelative
// for turns by an amount.
Tween Rotate(Node& node, float degrees, float duration);
// Group alpha of the node and everything below it.
Tween Fade(Node& node, float alpha, float duration);
// Alpha of the graphic's colour.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fill(Image& image, float amount, float duration);
Tween Colour(Graphic& graphic, Color colour, float duration);
// Through every canvas point in turn, from where the node is when the tween starts.
Tween Path(Node& node, std::vector<Vec2> canvasPoints, float duration, PathType type = PathType::CatmullRom);
// Any float; with an owner it dies with the owner.
Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
            LifeToken owner = {});
// Runs a callback after a wait (through OnComplete), or dies with the owner first.
Tween Delay(float seconds, std::function<void()> callback, LifeToken owner = {});

Sequence NewSequence();

} // namespace Tweens
} // namespace Quenbrook
