/*
 * Turns flag and value pairs into BackendOptions, stopping at the first mistake with a message.
 * Flags may come in any order, and a repeated one overrides the earlier value.
 */
#include "server/BackendOptions.h"

#include <charconv>

namespace Quenbrook::Backend {

std::variant<BackendOptions, std::string> ParseBackendOptions(const std::vector<std::string>& arguments) {
    BackendOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (i + 1 >= arguments.size()) {
            return flag + " needs a value";
        }
        // Steps past the value, so the loop's own increment lands on the next flag.
        const std::string& value = arguments[++i];
        if (flag == "--port") {
            int port = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            // The end check refuses "80x", where parsing stops at the x; the range check refuses
            // 70000. Port 0 is accepted.
            if (error != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                return "--port takes a number from 0 to 65535, not " + value;
            }
            options.port = port;
        } else if (flag == "--db") {
            options.database = value;
        } else if (flag == "--bind") {
            options.bindAddress = value;
        } else if (flag == "--remote-config") {
            options.remoteConfig = value;
        } else if (flag == "--storage") {
            options.storage = value;
        } else if (flag == "--admin-key") {
            options.adminKey = value;
        } else {
            return "unknown option " + flag;
        }
    }
    // Still the initial -1, so no "--port" was given.
    if (options.port < 0) {
        return "--port is required";
    }
    return options;
}

} // namespace Quenbrook::Backend
