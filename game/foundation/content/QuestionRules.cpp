#include "game/foundation/content/QuestionRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include <fmt/format.h>

namespace Quenbrook::QuestionRules {

namespace {

// The books as the Spanish canon names them, as references write them.
// clang-format off
constexpr std::array<std::string_view, 66> kBooks = {
    "Génesis", "Éxodo", "Levítico", "Números", "Deuteronomio", "Josué", "Jueces", "Rut", "1 Samuel",
    "2 Samuel", "1 Reyes", "2 Reyes", "1 Crónicas", "2 Crónicas", "Esdras", "Nehemías", "Ester", "Job",
    "Salmos", "Proverbios", "Eclesiastés", "Cantares", "Isaías", "Jeremías", "Lamentaciones", "Ezequiel",
    "Daniel", "Oseas", "Joel", "Amós", "Abdías", "Jonás", "Miqueas", "Nahúm", "Habacuc", "Sofonías",
    "Hageo", "Zacarías", "Malaquías", "Mateo", "Marcos", "Lucas", "Juan", "Hechos", "Romanos",
    "1 Corintios", "2 Corintios", "Gálatas", "Efesios", "Filipenses", "Colosenses", "1 Tesalonicenses",
    "2 Tesalonicenses", "1 Timoteo", "2 Timoteo", "Tito", "Filemón", "Hebreos", "Santiago", "1 Pedro",
    "2 Pedro", "1 Juan", "2 Juan", "3 Juan", "Judas", "Apocalipsis",
};
// clang-format on

constexpr char32_t kInvalid = 0xFFFD;

// The code point at `at`, moving `at` past it; a broken sequence reads as one invalid byte.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kInvalid;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return kInvalid;
        }
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Latin-1 letters without their marks, lower case; 0 for what is no letter there.
char FoldLatin1(char32_t cp) {
    // U+00C0 .. U+00FF, upper and lower rows folded together (U+00D7 and U+00F7 are signs).
    // The signs never get here: they part words.
    static constexpr std::string_view kRow = "aaaaaaaceeeeiiiidnooooo*ouuuuyts";
    if (cp < 0xC0 || cp > 0xFF) {
        return 0;
    }
    return cp == 0xFF ? 'y' : kRow[(cp - 0xC0) % 0x20];
}

bool IsCombiningMark(char32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

// Separators: ASCII that is no letter or digit, Latin-1 signs (¡ ¿ « » and the like),
// general punctuation (dashes, curly quotes, ellipsis) and anything that is not UTF-8.
bool IsSeparator(char32_t cp) {
    if (cp < 0x80) {
        return !(cp >= 'a' && cp <= 'z') && !(cp >= 'A' && cp <= 'Z') && !(cp >= '0' && cp <= '9');
    }
    return (cp >= 0x80 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x206F) ||
           cp == kInvalid;
}

std::string Label(const std::string& file, const LevelItem& item) {
    return fmt::format("{}: record ID {}", file, item.ID);
}

// Whether the words of `needle` stand as whole words in `haystack` (both normalised).
bool ContainsPhrase(const std::string& haystack, const std::string& needle) {
    if (needle.empty()) {
        return false;
    }
    return (" " + haystack + " ").find(" " + needle + " ") != std::string::npos;
}

} // namespace

std::string NormalisedText(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    for (size_t at = 0; at < text.size();) {
        const char32_t cp = NextCodePoint(text, at);
        if (IsCombiningMark(cp)) {
            continue;
        }
        if (IsSeparator(cp)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) {
            out += ' ';
            pendingSpace = false;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
        } else if (char folded = FoldLatin1(cp)) {
            out += folded;
        } else {
            AppendUtf8(out, cp);
        }
    }
    return out;
}

size_t CharacterCount(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::string> RefFault(std::string_view ref) {
    const auto shape = [&] {
        return fmt::format("Ref '{}' does not read as 'Libro C:V' or 'Libro C:V-V'", ref);
    };
    const size_t space = ref.rfind(' ');
    if (space == std::string_view::npos) {
        return shape();
    }
    const std::string_view book = ref.substr(0, space);
    const std::string_view place = ref.substr(space + 1);
    const size_t colon = place.find(':');
    if (colon == std::string_view::npos) {
        return shape();
    }
    if (place.find(':', colon + 1) != std::string_view::npos) {
        return fmt::format("Ref '{}' spans chapters; it names one chapter ('Libro C:V-V')", ref);
    }
    const std::string_view verses = place.substr(colon + 1);
    const size_t dash = verses.find('-');
    const std::string_view numbers[] = {place.substr(0, colon), verses.substr(0, dash),
                                        dash == std::string_view::npos ? "1" : verses.substr(dash + 1)};
    int values[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        const std::string_view digits = numbers[i];
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), values[i]);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            return shape();
        }
        if (values[i] < 1 || digits.front() == '0') {
            return fmt::format("Ref '{}' numbers chapters and verses from 1", ref);
        }
    }
    if (std::find(kBooks.begin(), kBooks.end(), book) == kBooks.end()) {
        return fmt::format("Ref '{}' names no book of the canon ('{}')", ref, book);
    }
    if (dash != std::string_view::npos && values[2] <= values[1]) {
        return fmt::format("Ref '{}' has a verse range that does not rise", ref);
    }
    return std::nullopt;
}

void CheckQuestions(const std::string& file, const std::vector<LevelItem>& items,
                    std::vector<std::string>& faults, bool needsPictures) {
    std::map<std::string, int> firstByQuestion;
    int rightLongest = 0;
    int pictures = 0;
    for (const LevelItem& item : items) {
        const std::string label = Label(file, item);
        if (!item.Ref.empty()) {
            if (std::optional<std::string> fault = RefFault(item.Ref)) {
                faults.push_back(label + ": " + *fault);
            }
        }
        const std::string question = NormalisedText(item.Tips);
        if (!question.empty()) {
            auto [seen, fresh] = firstByQuestion.emplace(question, item.ID);
            if (!fresh) {
                faults.push_back(fmt::format("{}: the same question as record ID {} (\"{}\")", label,
                                             seen->second, question));
            }
        }
        for (const std::string& answer : item.Answer) {
            if (ContainsPhrase(question, NormalisedText(answer))) {
                faults.push_back(fmt::format("{}: answer '{}' stands in its own question", label, answer));
            }
        }
        if (!item.Answer.empty()) {
            const size_t right = CharacterCount(item.Answer.front());
            const bool longest =
                std::all_of(item.Answer.begin() + 1, item.Answer.end(),
                            [&](const std::string& wrong) { return CharacterCount(wrong) < right; });
            rightLongest += longest && item.Answer.size() > 1 ? 1 : 0;
        }
        pictures += item.ImageTips.empty() ? 0 : 1;
    }
    const int questions = static_cast<int>(items.size());
    if (questions == 0) {
        return;
    }
    if (rightLongest * 100 > kMaxRightLongestPercent * questions) {
        faults.push_back(fmt::format("{}: the right answer is the longest in {} of {} questions ({:.1f} %); "
                                     "at most {} % may have it",
                                     file, rightLongest, questions, 100.0 * rightLongest / questions,
                                     kMaxRightLongestPercent));
    }
    if (needsPictures && pictures * kQuestionsPerPicture < questions) {
        faults.push_back(fmt::format(
            "{}: {} of {} questions show a picture; at least one in {} must ({} here)", file, pictures,
            questions, kQuestionsPerPicture, (questions + kQuestionsPerPicture - 1) / kQuestionsPerPicture));
    }
}

} // namespace Quenbrook::QuestionRules
