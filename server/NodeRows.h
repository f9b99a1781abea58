#pragma once

#include "server/NodePath.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Quenbrook::Backend {

// How the tree lies in a table: one row per value that is not an object (a text, a number, a
// flag or a list), keyed by its path. Objects are only the paths between rows, so an object left
// without children has no row and vanishes on its own.
struct NodeRow {
    std::string key;
    std::string valueJson;
};

// The rows that store `value` at `path`; none for null or an empty object (or list).
std::vector<NodeRow> FlattenNode(const NodePath& path, const nlohmann::json& value);

// The value at `path` built from its own row or its subtree's rows; null when there are none.
nlohmann::json AssembleNode(const NodePath& path, const std::vector<NodeRow>& rows);

// The value as storing it leaves it: empty objects and lists gone, null where nothing is left.
nlohmann::json PruneEmpty(const nlohmann::json& value);

} // namespace Quenbrook::Backend
