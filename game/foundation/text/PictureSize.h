#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Quenbrook {

// The natural size of a picture file in canvas units: an SVG's width and height
// (or its viewBox when those are missing or relative), a PNG's pixel size. None for
// a file that cannot be read or holds neither.
std::optional<Vec2> ReadPictureSize(const std::filesystem::path& file);
// The same for the text of an SVG document.
std::optional<Vec2> ParseSvgSize(const std::string& svg);

} // namespace Quenbrook
