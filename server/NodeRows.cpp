/*
 * Converts between a JSON value and the flat rows that store it. FlattenNode walks down a value
 * and joins names into keys; AssembleNode splits the keys again and rebuilds the objects between
 * them. PruneEmpty drops what Flatten gives no row, so its answer matches a value that was stored
 * and read back.
 */
#include "server/NodeRows.h"

namespace Quenbrook::Backend {

namespace {

// With key "a", {"b":1,"c":{"d":[]}} gives the single row "a/b" -> 1. Names are joined unchecked,
// so they must be valid segments: a "/" inside one would read back as another level.
void Flatten(const std::string& key, const nlohmann::json& value, std::vector<NodeRow>& rows) {
    if (value.is_null() || (value.is_array() && value.empty())) {
        return;
    }
    if (!value.is_object()) {
        // A list is stored whole, so its elements, nulls included, get no keys of their own.
        rows.push_back({key, value.dump()});
        return;
    }
    for (const auto& [name, child] : value.items()) {
        std::string childKey = key;
        if (!childKey.empty()) {
            childKey += '/';
        }
        childKey += name;
        Flatten(childKey, child, rows);
    }
}

} // namespace

std::vector<NodeRow> FlattenNode(const NodePath& path, const nlohmann::json& value) {
    std::vector<NodeRow> rows;
    Flatten(path.Key(), value, rows);
    return rows;
}

nlohmann::json AssembleNode(const NodePath& path, const std::vector<NodeRow>& rows) {
    const std::string own = path.Key();
    nlohmann::json result;
    for (const NodeRow& row : rows) {
        nlohmann::json value = nlohmann::json::parse(row.valueJson, nullptr, false);
        if (row.key == own) {
            // A value at the node itself leaves no room for children.
            return value;
        }
        std::string_view rest = row.key;
        if (!own.empty()) {
            // Cuts the node's key and its slash: under "a/b", the row "a/b/c/d" leaves "c/d". Each
            // row must therefore lie below the node.
            rest.remove_prefix(own.size() + 1);
        }
        nlohmann::json* slot = &result;
        size_t start = 0;
        while (true) {
            const size_t slash = rest.find('/', start);
            const std::string segment(
                rest.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (!slot->is_object()) {
                *slot = nlohmann::json::object();
            }
            // A missing name is created as null, and turns into an object if the key goes on.
            slot = &(*slot)[segment];
            if (slash == std::string_view::npos) {
                break;
            }
            start = slash + 1;
        }
        *slot = std::move(value);
    }
    return result;
}

nlohmann::json PruneEmpty(const nlohmann::json& value) {
    if (value.is_array() && value.empty()) {
        return nullptr;
    }
    if (!value.is_object()) {
        return value;
    }
    nlohmann::json pruned = nlohmann::json::object();
    for (const auto& [name, child] : value.items()) {
        nlohmann::json kept = PruneEmpty(child);
        if (!kept.is_null()) {
            pruned[name] = std::move(kept);
        }
    }
    // Children are pruned first, so emptiness climbs: in {"a":{"b":[]}} b goes, then a, and the
    // answer is null.
    return pruned.empty() ? nlohmann::json() : pruned;
}

} // namespace Quenbrook::Backend
