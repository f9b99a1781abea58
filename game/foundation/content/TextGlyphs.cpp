#include "game/foundation/content/TextGlyphs.h"

#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace Quenbrook {

namespace fs = std::filesystem;

std::vector<FontChain> TextGlyphs::GameFonts(const fs::path& contentDir) {
    AssetStore assets(contentDir, fs::path());
    std::optional<fs::path> fallback = assets.FindFallbackFont();
    std::vector<FontChain> chains;
    for (auto [style, name] :
         {std::pair{FontStyle::Regular, "regular"}, std::pair{FontStyle::Bold, "bold"}}) {
        FontChain chain{name, {}};
        if (std::optional<fs::path> font = assets.FindFont(style)) {
            chain.fonts.push_back(*font);
        }
        if (fallback) {
            chain.fonts.push_back(*fallback);
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

TextGlyphs::TextGlyphs(std::vector<FontChain> chains, std::vector<std::string>& faults) {
    for (FontChain& given : chains) {
        Chain chain{given.style, "", {}};
        for (const fs::path& file : given.fonts) {
            chain.names += (chain.names.empty() ? "" : ", ") + file.filename().string();
            std::string error;
            if (std::optional<FontCharacters> font = FontCharacters::Read(file, error)) {
                chain.fonts.push_back(std::move(*font));
            } else {
                faults.push_back(fmt::format("{}: {}", file.string(), error));
            }
        }
        if (given.fonts.empty()) {
            faults.push_back(fmt::format("fonts: no {} font found", given.style));
        }
        m_chains.push_back(std::move(chain));
    }
}

void TextGlyphs::Check(const std::string& label, const std::string& utf8,
                       std::vector<std::string>& faults) const {
    std::optional<std::u32string> text = DecodeUtf8(utf8);
    if (!text) {
        faults.push_back(label + ": not valid UTF-8");
        return;
    }
    std::set<char32_t> seen;
    for (char32_t c : *text) {
        // Line breaks and tabs are laid out, never drawn.
        if (c < 0x20 || !seen.insert(c).second) {
            continue;
        }
        for (const Chain& chain : m_chains) {
            bool drawn = std::any_of(chain.fonts.begin(), chain.fonts.end(),
                                     [c](const FontCharacters& font) { return font.Has(c); });
            if (!drawn) {
                faults.push_back(fmt::format("{}: character {} '{}' has no glyph in the {} fonts ({})", label,
                                             CodePointName(c), EncodeUtf8(c), chain.style, chain.names));
            }
        }
    }
}

} // namespace Quenbrook
