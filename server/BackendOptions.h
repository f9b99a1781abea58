#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Quenbrook::Backend {

// The command line: --port N [--db URL] [--bind ADDR] [--remote-config FILE] [--storage DIR]
// [--admin-key FILE].
struct BackendOptions {
    int port = -1;
    std::string database = "sqlite:backend.db";
    std::string bindAddress = "127.0.0.1";
    std::optional<std::filesystem::path> remoteConfig;
    std::optional<std::filesystem::path> storage;
    std::optional<std::filesystem::path> adminKey;
};

// The options, or a line saying what is wrong.
std::variant<BackendOptions, std::string> ParseBackendOptions(const std::vector<std::string>& arguments);

inline constexpr const char* kBackendUsage =
    "usage: quenbrook-backend --port N [--db sqlite:FILE|postgresql://...] [--bind ADDR] "
    "[--remote-config FILE] [--storage DIR] [--admin-key FILE]";

} // namespace Quenbrook::Backend
