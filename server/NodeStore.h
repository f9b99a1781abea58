#pragma once

#include "server/NodePath.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quenbrook::Backend {

// One replacement in the tree: the value at `path` becomes `value`; null deletes it.
struct NodeWrite {
    NodePath path;
    nlohmann::json value;
};

// A record one user's link take-over gives to another: `to` may then delete "uc_users"/`from`.
struct Handover {
    std::string from;
    std::string to;
};

// The storage failed (a lost connection, a full disk): the request answers 500.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tree, the signed-up users and the handed-over records. The engines keep no state of their
// own between calls, so any number of servers may share one database. Every call is safe from
// several threads at once.
class NodeStore {
public:
    virtual ~NodeStore() = default;

    // The node and its subtree in one query; null when missing.
    virtual nlohmann::json Read(const NodePath& path) = 0;
    // All writes and the handovers in one transaction, committed before this returns.
    virtual void Write(const std::vector<NodeWrite>& writes, const std::vector<Handover>& handovers) = 0;

    // Only the SHA-256 of a token is ever stored or looked up.
    virtual void AddUser(const std::string& uid, const std::string& tokenHash) = 0;
    virtual std::optional<std::string> UserForToken(const std::string& tokenHash) = 0;
    virtual bool IsHandedOver(const std::string& from, const std::string& to) = 0;
};

} // namespace Quenbrook::Backend
