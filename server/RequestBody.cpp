/*
 * Turns the raw text of a request into JSON, or into an HTTP status with a message. The checks run
 * in a fixed order: size, bracket depth, parsing, then keys. The depth check has to come before
 * the key check, which recurses once per level and relies on that bound.
 */
#include "server/RequestBody.h"

#include "server/NodePath.h"

namespace Quenbrook::Backend {

namespace {

// Counted on the raw text, before the parser builds anything: a body of a million "[" must cost
// one pass, not a million nested values.
bool NestsTooDeep(std::string_view text) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string do not nest, and an escaped quote does not end it: in "a\"["
        // the bracket is still text.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth of exactly kMaxDepth passes; the next opening bracket fails.
            if (++depth > kMaxDepth) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count;
            // the parser refuses such text later.
            --depth;
        }
    }
    return false;
}

// Objects inside arrays are checked too; a scalar has no keys and passes.
bool KeysKeepSegmentRule(const nlohmann::json& value) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!IsValidSegment(key) || !KeysKeepSegmentRule(child)) {
                return false;
            }
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& child : value) {
            if (!KeysKeepSegmentRule(child)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::variant<nlohmann::json, BodyError> ParseRequestBody(std::string_view text) {
    if (text.size() > kMaxBodyBytes) {
        return BodyError{413, "body larger than 1 MiB"};
    }
    if (NestsTooDeep(text)) {
        return BodyError{400, "body nests deeper than 32"};
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return BodyError{400, "body is not JSON"};
    }
    if (!KeysKeepSegmentRule(value)) {
        return BodyError{400, "a key is not 1 to 128 of A-Z a-z 0-9 _ -"};
    }
    return value;
}

} // namespace Quenbrook::Backend
