#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace Quenbrook {

// Reads the list under one key of a top-level object one element at a time: each element is
// built, handed over and dropped before the next, so a long list never stands in memory as a
// whole document (the level list's thousands of small objects were most of a start's parsing).
// Everything outside that list is read and skipped.
struct JsonListStream {
    enum class Outcome { Read, NotJson, NotAnObject, NoList };
    struct Result {
        Outcome outcome = Outcome::Read;
        // What the top level holds when it is not an object ("an array", "a number", ...).
        std::string topType;
    };
    using Each = std::function<void(nlohmann::json& element, size_t index)>;

    static Result Read(std::span<const uint8_t> text, const std::string& key, const Each& each);
};

} // namespace Quenbrook
