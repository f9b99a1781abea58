#pragma once

#include "server/NodeStore.h"

#include <memory>
#include <string>

namespace Quenbrook::Backend {

// The engine a database address names: "sqlite:FILE" or "postgresql://..." (also "postgres://").
// Throws StoreError when the address names neither or the engine cannot open it.
std::unique_ptr<NodeStore> OpenNodeStore(const std::string& address);

} // namespace Quenbrook::Backend
