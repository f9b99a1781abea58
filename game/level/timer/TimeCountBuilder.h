#pragma once

#include "engine/core/Math.h"

namespace Quenbrook {

class Node;
class TimeCount;

// Makes the level timer under parent at a local position: "TimeCount" (the component, drawn at
// sort order 5) holding "Container" with the dial, the ring "ImgLoading" and the digits "ImgTen"
// and "ImgOne". Nothing of it takes taps.
TimeCount& BuildTimeCount(Node& parent, Vec2 position = {});

} // namespace Quenbrook
