#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace Quenbrook::Backend {

inline constexpr size_t kMaxBodyBytes = size_t{1} << 20;

struct BodyError {
    int status; // 400 or 413
    std::string message;
};

// A database write's body: JSON that parses, nests at most kMaxDepth deep, and whose object keys
// all keep the segment rule (a key becomes a path segment once stored).
std::variant<nlohmann::json, BodyError> ParseRequestBody(std::string_view text);

} // namespace Quenbrook::Backend
