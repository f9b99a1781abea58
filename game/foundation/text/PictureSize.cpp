#include "game/foundation/text/PictureSize.h"

#include "engine/assets/PngHeader.h"
#include "engine/core/FileBytes.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace Quenbrook {

namespace {

// The value of attribute NAME inside the root <svg ...> tag.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                     tag[at - 1] == '\r');
        size_t cursor = at + name.size();
        while (cursor < tag.size() && tag[cursor] == ' ') {
            ++cursor;
        }
        if (startsWord && cursor + 1 < tag.size() && tag[cursor] == '=') {
            ++cursor;
            while (cursor < tag.size() && tag[cursor] == ' ') {
                ++cursor;
            }
            char quote = tag[cursor];
            if (quote == '"' || quote == '\'') {
                size_t end = tag.find(quote, cursor + 1);
                if (end != std::string::npos) {
                    return tag.substr(cursor + 1, end - cursor - 1);
                }
            }
            return std::nullopt;
        }
        at = cursor;
    }
    return std::nullopt;
}

// An absolute length ("120", "120px"); none for a percentage or anything else.
std::optional<float> Length(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    char* end = nullptr;
    float value = std::strtof(text->c_str(), &end);
    std::string unit(end);
    if (end == text->c_str() || !(unit.empty() || unit == "px") || value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<Vec2> ReadPng(const std::string& bytes) {
    std::optional<PixelSize> size = PngPixelSize(bytes);
    if (!size) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(size->width), static_cast<float>(size->height)};
}

} // namespace

std::optional<Vec2> ParseSvgSize(const std::string& svg) {
    size_t open = svg.find("<svg");
    if (open == std::string::npos) {
        return std::nullopt;
    }
    size_t close = svg.find('>', open);
    std::string tag = svg.substr(open, close == std::string::npos ? std::string::npos : close - open);
    std::optional<float> width = Length(Attribute(tag, "width"));
    std::optional<float> height = Length(Attribute(tag, "height"));
    if (width && height) {
        return Vec2{*width, *height};
    }
    if (std::optional<std::string> viewBox = Attribute(tag, "viewBox")) {
        std::string numbers = *viewBox;
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        std::istringstream in(numbers);
        float x = 0, y = 0, w = 0, h = 0;
        if (in >> x >> y >> w >> h && w > 0 && h > 0) {
            return Vec2{w, h};
        }
    }
    return std::nullopt;
}

std::optional<Vec2> ReadPictureSize(const std::filesystem::path& file) {
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) {
        return std::nullopt;
    }
    if (file.extension() == ".png") {
        return ReadPng(bytes);
    }
    return ParseSvgSize(bytes);
}

} // namespace Quenbrook
