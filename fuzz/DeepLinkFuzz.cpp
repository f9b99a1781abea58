// libFuzzer: the deep-link reader never crashes, and whatever it accepts keeps its own limits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/services/DeepLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quenbrook;
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const DeepLinkParse parse = ParseDeepLink(link);
    if (QuoteDeepLink(link).size() > kDeepLinkQuoteBytes) {
        __builtin_trap();
    }
    if (!parse.refusal.empty() && parse.referrer) {
        __builtin_trap();
    }
    if (parse.referrer) {
        if (parse.referrer->fields.size() > kMaxDeepLinkFields) {
            __builtin_trap();
        }
        for (const auto& [name, value] : parse.referrer->fields) {
            if (name.empty() || name == "uid" || name.find('&') != std::string::npos ||
                value.find('&') != std::string::npos) {
                __builtin_trap();
            }
            for (const auto& [other, unused] : parse.referrer->fields) {
                if (&other != &name && other == name) {
                    __builtin_trap();
                }
            }
        }
    }
    return 0;
}
