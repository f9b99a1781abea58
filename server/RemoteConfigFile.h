#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Quenbrook::Backend {

// The remote configuration a server hands out: a JSON object of key to text read from a file once
// at start. A value that is not a text is served as its JSON text, so every value reads as text.
// Throws std::runtime_error naming the file when it cannot be read or is not a JSON object.
nlohmann::json LoadRemoteConfig(const std::filesystem::path& file);

} // namespace Quenbrook::Backend
