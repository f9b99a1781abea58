#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quenbrook {

// A level pack: named assets in one file (scrambled as a whole on the server and in the caches).
// Layout, little-endian: "QBLP", u16 format version, u32 asset count; per asset a u8 name length,
// the name (see IsSafeNamePart), a u32 length and the bytes; then the CRC-32 of everything before.
struct PackAsset {
    std::string name;
    std::vector<uint8_t> bytes;
};

class LevelPack {
public:
    static constexpr uint16_t kFormatVersion = 1;

    // None with error set to what is wrong (a cut section, a bad magic, name, length or CRC).
    static std::optional<LevelPack> Read(std::span<const uint8_t> bytes, std::string& error);
    static std::vector<uint8_t> Write(const std::vector<PackAsset>& assets);

    const std::vector<PackAsset>& Assets() const { return m_assets; }
    // Null when the pack has no asset of that name.
    const PackAsset* Find(const std::string& name) const;

private:
    std::vector<PackAsset> m_assets;
};

} // namespace Quenbrook
