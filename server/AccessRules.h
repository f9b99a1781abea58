#pragma once

#include "server/NodeStore.h"

#include <string>
#include <vector>

namespace Quenbrook::Backend {

enum class WriteMethod { Put, Patch, Delete };

struct WriteVerdict {
    bool allowed = false;
    // Records the writes hand over to the writer, to be stored with them.
    std::vector<Handover> handovers;
};

// Who may write what. A player record "uc_users"/X is written only by X, or deleted by the user it
// was handed over to. A link record "uc_ids"/provider/app/social id may be written only so that
// its "uid" ends as the writer's own; retargeting it from X to the writer hands X over. Social ids
// cannot be checked here: a real network's token check would sit in front of the link records.
// Everything else is refused. Reading is for any signed-in user and is not decided here.
WriteVerdict CheckWrite(const std::string& writer, WriteMethod method, const std::vector<NodeWrite>& writes,
                        NodeStore& store);

} // namespace Quenbrook::Backend
