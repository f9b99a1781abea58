#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"

namespace Quenbrook {

class Node;

// Draws the trees into a software surface of the given size and writes it as a PNG. Needs no
// display and does not start SDL's video subsystem. On failure returns false and, when asked,
// says why.
bool RenderToPng(const std::vector<Node*>& roots, const RenderAssets& assets,
                 const std::filesystem::path& file, int width = 720, int height = 1280,
                 std::string* error = nullptr);

} // namespace Quenbrook
