#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenbrook {

// What a deep link from outside carries: the decoded referrer text and its fields in link order.
// Links come from anyone who can hand the platform an address, so everything here is checked.
struct DeepLinkReferrer {
    std::string paramStr;
    std::vector<std::pair<std::string, std::string>> fields;
};

struct DeepLinkParse {
    // Why the link was refused, or empty for a link that was read.
    std::string refusal;
    // Present when the link's query has a non-empty "referrer" parameter.
    std::optional<DeepLinkReferrer> referrer;
};

inline constexpr std::size_t kMaxDeepLinkBytes = std::size_t{8} * 1024;
inline constexpr std::size_t kMaxDeepLinkFields = 64;
// How much of a refused link its log line may quote.
inline constexpr std::size_t kDeepLinkQuoteBytes = 200;

// Reads an absolute http, https or quenbrook address. The referrer is the rest of the query after
// its "referrer=" parameter, percent-decoded, then split into name=value pairs at "&"; pieces
// without "=", empty names, repeated names and "uid" (the game's own event field) are skipped, and
// at most kMaxDeepLinkFields are kept.
DeepLinkParse ParseDeepLink(std::string_view link);

// At most the first kDeepLinkQuoteBytes of a link, with bytes that could break a log line shown
// as "?".
std::string QuoteDeepLink(std::string_view link);

} // namespace Quenbrook
