#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Quenbrook {

class Random;

// How a share address is made: the base address, then the page of the page type from the remote
// share configuration (one of an array's pages at random), else the app's own page for the type,
// else the default page.
namespace ShareLinks {

struct Settings {
    std::string host;
    std::string appTxt;
    std::string defaultLink;
};

// The remote share configuration when its text is a JSON object; anything else counts as empty,
// with one log line when it was not empty.
std::optional<nlohmann::json> ParseConfig(const std::string& text);

// A page path the address may carry: plain and relative (unreserved characters and "/", no "..",
// no leading "/", at most 256 characters).
bool IsPlainPagePath(const std::string& path);

// The page of pageType in config ("" when missing, not a text or an array of texts, or not plain);
// an array is drawn from uniformly.
std::string PagePath(const nlohmann::json& config, const std::string& pageType, Random& random);

// The whole address; "" when there is no base address.
std::string Build(const Settings& settings, const std::optional<nlohmann::json>& config,
                  const std::string& pageType, Random& random);

} // namespace ShareLinks

} // namespace Quenbrook
