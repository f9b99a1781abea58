/*
 * Reads the arguments from left to right into a CommandLine. An option that takes a value pulls
 * the next argument through a shared lambda, which moves the loop's index on, and numbers then
 * pass a range check. The first wrong argument ends the pass with a message in error and no
 * result, so the caller gets no half-filled CommandLine.
 */
#include "app/CommandLine.h"

#include <cstdlib>

namespace Quenbrook {

namespace {
// The text counts only when strtol consumes it to the end: "12x" stops at the x and is refused.
// Both bounds are allowed values.
std::optional<long> ParseInt(const std::string& s, long min, long max) {
    // On empty text strtol would stop at the terminator at once and yield 0, which would pass as a
    // seed.
    if (s.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < min || v > max) {
        return std::nullopt;
    }
    return v;
}
} // namespace

const char* CommandLineUsage() {
    return "usage: quenbrook [--data DIR] [--seed N] [--frames N] [--backend URL] [--content-server URL]\n"
           "                 [LINK]\n"
           "       quenbrook --driver --data DIR [--now \"YYYY-MM-DD HH:MM:SS\"] [--seed N] [--fps N]\n"
           "                 [--backend URL] [--content-server URL]\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // Moving i on keeps the loop from reading the value as an option. The value is taken
            // as it stands: "--data --driver" names a folder called "--driver".
            return std::string(argv[++i]);
        };
        if (arg == "--driver") {
            line.driver = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help does not end the pass, so a wrong argument after it still fails.
            line.help = true;
        } else if (arg == "--data") {
            auto v = value();
            if (!v || v->empty()) {
                error = "--data needs a folder";
                return std::nullopt;
            }
            line.dataDir = *v;
        } else if (arg == "--now") {
            auto v = value();
            if (!v) {
                return std::nullopt;
            }
            line.now = LocalDateTime::Parse(*v);
            if (!line.now) {
                error = "--now wants \"YYYY-MM-DD HH:MM:SS\"";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            auto v = value();
            // Zero is a real seed, told apart from no seed by the optional field. The upper bound
            // is the largest uint32_t.
            auto n = v ? ParseInt(*v, 0, 4294967295L) : std::nullopt;
            if (!n) {
                error = "--seed wants a whole number";
                return std::nullopt;
            }
            line.seed = static_cast<uint32_t>(*n);
        } else if (arg == "--fps") {
            auto v = value();
            auto n = v ? ParseInt(*v, 1, 1000) : std::nullopt;
            if (!n) {
                error = "--fps wants a number from 1 to 1000";
                return std::nullopt;
            }
            line.fps = static_cast<int>(*n);
        } else if (arg == "--frames") {
            auto v = value();
            auto n = v ? ParseInt(*v, 1, 100000000) : std::nullopt;
            if (!n) {
                error = "--frames wants a positive number";
                return std::nullopt;
            }
            line.frames = static_cast<int>(*n);
        } else if (arg == "--content-server") {
            auto v = value();
            if (!v || !(v->starts_with("http://") || v->starts_with("https://"))) {
                error = "--content-server wants an http:// or https:// address";
                return std::nullopt;
            }
            line.contentServer = *v;
        } else if (arg == "--backend") {
            auto v = value();
            if (!v || !(v->starts_with("http://") || v->starts_with("https://"))) {
                error = "--backend wants an http:// or https:// address";
                return std::nullopt;
            }
            line.backend = *v;
        } else if (i == argc - 1 && !arg.empty() && arg.front() != '-') {
            // An argument before the last, an empty one or one with a leading dash is reported as
            // unknown instead.
            line.link = arg;
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    return line;
}

} // namespace Quenbrook
