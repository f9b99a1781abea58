/*
 * Decides whether a batch of writes may go to the store, without writing anything itself. Player
 * records are judged write by write; link records are first gathered as before and after pairs and
 * judged once the whole batch is applied to them. The batch stands or falls as one, and a changed
 * link owner comes back as a handover.
 */
#include "server/AccessRules.h"

#include "server/NodeRows.h"

#include <map>

namespace Quenbrook::Backend {

namespace {

constexpr const char* kUsers = "uc_users";
constexpr const char* kLinks = "uc_ids";
constexpr size_t kLinkRecordDepth = 4;

// `value` at `segments` below `root`, as a write would leave it.
void SetBelow(nlohmann::json& root, const std::vector<std::string>& segments, size_t from,
              const nlohmann::json& value) {
    if (from == segments.size()) {
        root = value;
        return;
    }
    if (!root.is_object()) {
        // Removing something below a value that has no children changes nothing; any other write
        // replaces that value with an object.
        if (value.is_null()) {
            return;
        }
        root = nlohmann::json::object();
    }
    SetBelow(root[segments[from]], segments, from + 1, value);
}

bool MayWritePlayerRecord(const std::string& writer, WriteMethod method, const NodePath& path,
                          NodeStore& store) {
    // A write to the whole "uc_users" node names no owner, so nobody may make it.
    if (path.Depth() < 2) {
        return false;
    }
    const std::string& owner = path.Segments()[1];
    return owner == writer || (method == WriteMethod::Delete && store.IsHandedOver(owner, writer));
}

std::string LinkedUid(const nlohmann::json& record) {
    if (record.is_object() && record.contains("uid") && record["uid"].is_string()) {
        return record["uid"].get<std::string>();
    }
    return {};
}

} // namespace

WriteVerdict CheckWrite(const std::string& writer, WriteMethod method, const std::vector<NodeWrite>& writes,
                        NodeStore& store) {
    WriteVerdict verdict;
    // Each link record the writes touch: as stored, and as the writes would leave it.
    std::map<std::string, std::pair<nlohmann::json, nlohmann::json>> links;
    for (const NodeWrite& write : writes) {
        const NodePath& path = write.path;
        if (path.IsRoot()) {
            // An empty verdict has allowed set to false, so one refused write refuses the batch.
            return {};
        }
        const std::string& top = path.Segments()[0];
        if (top == kUsers) {
            if (!MayWritePlayerRecord(writer, method, path, store)) {
                return {};
            }
        } else if (top == kLinks && path.Depth() >= kLinkRecordDepth) {
            const NodePath recordPath = path.Prefix(kLinkRecordDepth);
            auto [entry, fresh] = links.try_emplace(recordPath.Key());
            auto& [before, after] = entry->second;
            // A PATCH can touch one record several times; it is read once and each write lands on
            // the result of the last.
            if (fresh) {
                before = store.Read(recordPath);
                after = before;
            }
            SetBelow(after, path.Segments(), kLinkRecordDepth, write.value);
        } else {
            return {};
        }
    }
    for (const auto& [key, record] : links) {
        // Deleting a link or its "uid" leaves no uid here and is refused.
        if (LinkedUid(PruneEmpty(record.second)) != writer) {
            return {};
        }
        const std::string previous = LinkedUid(record.first);
        // If the stored uid is A and B writes its own, the handover is {A, B}; a new link or an
        // unchanged owner adds none.
        if (!previous.empty() && previous != writer) {
            verdict.handovers.push_back({previous, writer});
        }
    }
    verdict.allowed = true;
    return verdict;
}

} // namespace Quenbrook::Backend
