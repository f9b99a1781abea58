#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quenbrook {

// One request of any method. Headers are whole "Name: value" lines; they are never logged, so a
// credential may travel in one. Requests that share a lane other than 0 run one at a time in the
// order they were made, each starting when the one before it has ended; lane 0 runs at once.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    uint64_t lane = 0;
};

} // namespace Quenbrook
