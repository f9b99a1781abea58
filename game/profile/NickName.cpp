#include "game/profile/NickName.h"

namespace Quenbrook::NickName {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}
} // namespace

std::string Normalise(const std::string& typed) {
    size_t begin = 0;
    size_t end = typed.size();
    while (begin < end && IsBlank(typed[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(typed[end - 1])) {
        --end;
    }
    std::string trimmed = typed.substr(begin, end - begin);
    size_t characters = 0;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(trimmed[i]))) {
            if (characters == kMaxCharacters) {
                trimmed.resize(i);
                break;
            }
            ++characters;
        }
    }
    // A cut may leave blanks at the new end.
    while (!trimmed.empty() && IsBlank(trimmed.back())) {
        trimmed.pop_back();
    }
    return trimmed;
}

} // namespace Quenbrook::NickName
