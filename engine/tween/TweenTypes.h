#pragma once

namespace Quenbrook {

// Restart plays every loop from the start; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

// How a path tween joins its points: straight segments or a smooth curve through each one.
enum class PathType { Linear, CatmullRom };

} // namespace Quenbrook
