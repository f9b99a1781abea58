#include "engine/ui/RichText.h"

#include <cstdlib>
#include <optional>

namespace Quenbrook {

namespace {

enum class TagKind { Color, Size, Bold };

struct Tag {
    TagKind kind;
    bool closing;
    TextStyle applied; // the style after an opening tag
    size_t length;
};

std::optional<Color> ParseHexColor(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') {
        return std::nullopt;
    }
    for (size_t i = 1; i < hex.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) {
            return std::nullopt;
        }
    }
    auto byte = [&](size_t at) { return std::strtol(hex.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
    return Color{byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 1.0f};
}

std::optional<Tag> ReadTag(const std::string& text, size_t at, const TextStyle& current) {
    size_t close = text.find('>', at);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::string body = text.substr(at + 1, close - at - 1);
    size_t length = close - at + 1;
    if (body == "b") {
        TextStyle s = current;
        s.bold = true;
        return Tag{TagKind::Bold, false, s, length};
    }
    if (body == "/b") {
        return Tag{TagKind::Bold, true, current, length};
    }
    if (body == "/color") {
        return Tag{TagKind::Color, true, current, length};
    }
    if (body == "/size") {
        return Tag{TagKind::Size, true, current, length};
    }
    if (body.rfind("color=", 0) == 0) {
        std::string value = body.substr(6);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (auto color = ParseHexColor(value)) {
            TextStyle s = current;
            s.color = *color;
            return Tag{TagKind::Color, false, s, length};
        }
        return std::nullopt;
    }
    if (body.rfind("size=", 0) == 0) {
        std::string value = body.substr(5);
        char* end = nullptr;
        long size = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || size <= 0 || size > 1000) {
            return std::nullopt;
        }
        TextStyle s = current;
        s.size = static_cast<int>(size);
        return Tag{TagKind::Size, false, s, length};
    }
    return std::nullopt;
}

// Walks the text and reports plain stretches with their style.
template <typename OnText> void Walk(const std::string& text, const TextStyle& base, OnText onText) {
    struct Open {
        TagKind kind;
        TextStyle before;
    };
    std::vector<Open> stack;
    TextStyle style = base;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) {
            onText(pending, style);
            pending.clear();
        }
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text, i, style)) {
                bool handled = false;
                if (!tag->closing) {
                    flush();
                    stack.push_back({tag->kind, style});
                    style = tag->applied;
                    handled = true;
                } else if (!stack.empty() && stack.back().kind == tag->kind) {
                    flush();
                    style = stack.back().before;
                    stack.pop_back();
                    handled = true;
                }
                if (handled) {
                    i += tag->length;
                    continue;
                }
            }
        }
        pending += text[i];
        ++i;
    }
    flush();
}

} // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const TextStyle& base) {
    std::vector<TextRun> runs;
    Walk(text, base, [&](const std::string& piece, const TextStyle& style) {
        size_t start = 0;
        while (start <= piece.size()) {
            size_t nl = piece.find('\n', start);
            std::string part = piece.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                if (!runs.empty() && runs.back().style == style && runs.back().text != "\n") {
                    runs.back().text += part;
                } else {
                    runs.push_back({part, style});
                }
            }
            if (nl == std::string::npos) {
                break;
            }
            runs.push_back({"\n", style});
            start = nl + 1;
        }
    });
    return runs;
}

std::string StripRichText(const std::string& text) {
    std::string plain;
    Walk(text, TextStyle{}, [&](const std::string& piece, const TextStyle&) { plain += piece; });
    return plain;
}

} // namespace Quenbrook
