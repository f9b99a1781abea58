#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "game/resources/formats/ScrambleTable.h"

namespace Quenbrook {

using Bytes = std::vector<uint8_t>;

// Scrambled files, as the content server and the caches hold them: byte 0 is a seed s, and content
// byte i follows XOR table[(s + i) mod 256]. Each operation has a bytes form, a file-to-bytes form
// and a file-to-file form that reports success.
class EDTCommon {
public:
    // Draws the seed of a file scrambled without one: 0 to 254.
    using SeedSource = std::function<uint8_t()>;

    EDTCommon(ScrambleTable table, SeedSource drawSeed);

    // seed 0 to 255 is used as it is; any other value draws one.
    Bytes EncryptionFile(std::span<const uint8_t> content, int seed = -1) const;
    std::optional<Bytes> EncryptionFile(const std::filesystem::path& file, int seed = -1) const;
    // Also stamps the written file with the format's fixed time, 2017-12-01 00:00:00.
    bool EncryptionFile(const std::filesystem::path& in, const std::filesystem::path& out,
                        int seed = -1) const;

    // None for an empty input: a scrambled file holds at least its seed.
    std::optional<Bytes> DecryptionFile(std::span<const uint8_t> scrambled) const;
    std::optional<Bytes> DecryptionFile(const std::filesystem::path& file) const;
    bool DecryptionFile(const std::filesystem::path& in, const std::filesystem::path& out) const;

    // The XOR itself, in place, for content starting at table position seed.
    void Apply(uint8_t seed, std::span<uint8_t> data) const;

private:
    ScrambleTable m_table;
    SeedSource m_drawSeed;
};

// Whole-file reads and writes for the formats; a write goes to a temporary name beside the target
// and is renamed over it, so a reader never sees half a file.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& file);
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes);

} // namespace Quenbrook
