#include "game/foundation/content/TextGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include <fmt/format.h>

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Texts written in the code (fallback texts, labels, the all-levels-cleared message) reach the
// screen as the configuration's do: each of their characters needs a glyph too.
TEST(CodeTexts, EveryCharacterHasAGlyphInTheGameFonts) {
    std::vector<std::string> faults;
    const TextGlyphs glyphs(TextGlyphs::GameFonts(QUEN_SOURCE_DIR "/content"), faults);
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    size_t texts = 0;
    bool sawFullwidth = false;
    for (const char* folder : {"game", "engine", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUEN_SOURCE_DIR) / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") {
                continue;
            }
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::string code = line.substr(0, line.find("// "));
                for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
                    const std::string text = (*it)[1].str();
                    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
                        continue; // every font draws ASCII
                    }
                    ++texts;
                    sawFullwidth = sawFullwidth || text.find("！") != std::string::npos;
                    glyphs.Check(
                        fmt::format("{}:{}", path.lexically_relative(QUEN_SOURCE_DIR).string(), number), text,
                        faults);
                }
            }
        }
    }
    EXPECT_GT(texts, 10u);
    EXPECT_TRUE(sawFullwidth) << "the all-levels-cleared message was not seen";
    std::string joined;
    for (const std::string& fault : faults) {
        joined += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << joined;
}

} // namespace
} // namespace Quenbrook
