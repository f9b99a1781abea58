#include "game/services/DeepLink.h"

#include "engine/core/HexDigit.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Quenbrook {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsAbsoluteLink(std::string_view link) {
    static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "quenbrook://"};
    return std::any_of(kSchemes.begin(), kSchemes.end(), [link](std::string_view scheme) {
        return StartsWithNoCase(link, scheme) && link.size() > scheme.size();
    });
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigitValue(text[i + 1]);
        const int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Well-formed UTF-8 (shortest forms, no surrogates) holding no C0 or C1 control character and no DEL.
bool IsCleanText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        uint32_t code = 0;
        std::size_t length = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1Fu;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0Fu;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07u;
            length = 4;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The query: after the first "?", before any "#".
std::string_view QueryOf(std::string_view link) {
    const std::size_t mark = link.find('?');
    if (mark == std::string_view::npos) {
        return {};
    }
    std::string_view query = link.substr(mark + 1);
    return query.substr(0, query.find('#'));
}

// The rest of the query after its first "referrer=" parameter. A name that only ends in
// "referrer" (say "noreferrer=") is another parameter.
std::optional<std::string_view> ReferrerOf(std::string_view query) {
    static constexpr std::string_view kName = "referrer=";
    for (std::size_t at = query.find(kName); at != std::string_view::npos; at = query.find(kName, at + 1)) {
        if (at == 0 || query[at - 1] == '&') {
            return query.substr(at + kName.size());
        }
    }
    return std::nullopt;
}

DeepLinkParse Refuse(std::string why) {
    DeepLinkParse parse;
    parse.refusal = std::move(why);
    return parse;
}

} // namespace

DeepLinkParse ParseDeepLink(std::string_view link) {
    if (link.size() > kMaxDeepLinkBytes) {
        return Refuse("longer than 8 KiB");
    }
    if (!IsAbsoluteLink(link)) {
        return Refuse("not an absolute http, https or quenbrook address");
    }
    if (!IsCleanText(link)) {
        return Refuse("not UTF-8 text or holds control characters");
    }
    DeepLinkParse parse;
    const std::string_view query = QueryOf(link);
    const std::optional<std::string_view> raw = ReferrerOf(query);
    if (!raw || raw->empty()) {
        return parse;
    }
    std::optional<std::string> decoded = PercentDecode(*raw);
    if (!decoded) {
        return Refuse("bad escape in the referrer");
    }
    if (!IsCleanText(*decoded)) {
        return Refuse("the referrer is not UTF-8 text or holds control characters");
    }
    DeepLinkReferrer referrer;
    std::string_view rest = *decoded;
    while (referrer.fields.size() < kMaxDeepLinkFields) {
        const std::size_t amp = rest.find('&');
        const std::string_view piece = rest.substr(0, amp);
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos && equals > 0) {
            std::string name(piece.substr(0, equals));
            const bool taken =
                name == "uid" || std::any_of(referrer.fields.begin(), referrer.fields.end(),
                                             [&name](const auto& f) { return f.first == name; });
            if (!taken) {
                referrer.fields.emplace_back(std::move(name), std::string(piece.substr(equals + 1)));
            }
        }
        if (amp == std::string_view::npos) {
            break;
        }
        rest = rest.substr(amp + 1);
    }
    referrer.paramStr = std::move(*decoded);
    parse.referrer = std::move(referrer);
    return parse;
}

std::string QuoteDeepLink(std::string_view link) {
    std::string quote(link.substr(0, kDeepLinkQuoteBytes));
    for (char& c : quote) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || byte >= 0x80) {
            c = '?';
        }
    }
    return quote;
}

} // namespace Quenbrook
