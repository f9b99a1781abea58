#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quenbrook {

// One promoted game of the more-games dialog: ID names its cached picture.
struct Spreader {
    int ID = 0;
    std::string pngAddress;
    std::string homepage;
};

// The cross-promotion configuration ("SpreadConf"): a version whose change fetches every picture
// again, and the items in display order.
struct SpreaderCfg {
    int version = 0;
    std::vector<Spreader> spreaders;
};

// An item whose picture is loaded: pngSprite is the picture's name for the asset store.
struct SpreaderData {
    Spreader spreader;
    std::string pngSprite;
};

// None, with why set, for a text that is not such a configuration. Items with an ID below 0 or
// named twice, or whose addresses are not http or https, are left out.
std::optional<SpreaderCfg> ParseSpreaderCfg(const std::string& text, std::string& why);

// http:// or https:// and something after it.
bool IsWebAddress(const std::string& address);

} // namespace Quenbrook
