#include "game/resources/formats/LevelPack.h"

#include <cstring>

#include <fmt/format.h>

#include "game/resources/formats/Crc32.h"
#include "game/resources/formats/ResourcePath.h"

namespace Quenbrook {

namespace {
constexpr char kMagic[4] = {'Q', 'B', 'L', 'P'};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    size_t Left() const { return m_bytes.size() - m_at; }
    bool Take(size_t count, std::span<const uint8_t>& out) {
        if (count > Left()) {
            return false;
        }
        out = m_bytes.subspan(m_at, count);
        m_at += count;
        return true;
    }
    template <typename T> bool Number(T& out) {
        std::span<const uint8_t> raw;
        if (!Take(sizeof(T), raw)) {
            return false;
        }
        out = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            out = static_cast<T>(out | (static_cast<T>(raw[i]) << (8 * i)));
        }
        return true;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

template <typename T> void PutNumber(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}
} // namespace

std::optional<LevelPack> LevelPack::Read(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < sizeof(kMagic) + 2 + 4 + 4) {
        error = "too short for a level pack";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        error = "not a level pack (bad magic)";
        return std::nullopt;
    }
    const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
    Reader crcReader(bytes.last(4));
    uint32_t storedCrc = 0;
    crcReader.Number(storedCrc);
    if (Crc32(body) != storedCrc) {
        error = "CRC mismatch";
        return std::nullopt;
    }

    Reader reader(body.subspan(sizeof(kMagic)));
    uint16_t version = 0;
    uint32_t count = 0;
    if (!reader.Number(version) || !reader.Number(count)) {
        error = "cut in its header";
        return std::nullopt;
    }
    if (version != kFormatVersion) {
        error = fmt::format("format version {} is not {}", version, kFormatVersion);
        return std::nullopt;
    }
    LevelPack pack;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t nameLength = 0;
        std::span<const uint8_t> name;
        uint32_t length = 0;
        std::span<const uint8_t> data;
        if (!reader.Number(nameLength) || !reader.Take(nameLength, name)) {
            error = fmt::format("asset #{}: cut in its name", i);
            return std::nullopt;
        }
        std::string text(name.begin(), name.end());
        if (!IsSafeNamePart(text)) {
            error = fmt::format("asset #{}: bad name", i);
            return std::nullopt;
        }
        if (!reader.Number(length)) {
            error = fmt::format("asset {}: cut in its length", text);
            return std::nullopt;
        }
        if (length > reader.Left()) {
            error = fmt::format("asset {}: length {} is more than the {} bytes left", text, length,
                                reader.Left());
            return std::nullopt;
        }
        reader.Take(length, data);
        if (pack.Find(text)) {
            error = fmt::format("asset {}: named twice", text);
            return std::nullopt;
        }
        pack.m_assets.push_back({std::move(text), std::vector<uint8_t>(data.begin(), data.end())});
    }
    if (reader.Left() != 0) {
        error = fmt::format("{} bytes after the last asset", reader.Left());
        return std::nullopt;
    }
    return pack;
}

std::vector<uint8_t> LevelPack::Write(const std::vector<PackAsset>& assets) {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutNumber<uint16_t>(out, kFormatVersion);
    PutNumber<uint32_t>(out, static_cast<uint32_t>(assets.size()));
    for (const PackAsset& asset : assets) {
        PutNumber<uint8_t>(out, static_cast<uint8_t>(asset.name.size()));
        out.insert(out.end(), asset.name.begin(), asset.name.end());
        PutNumber<uint32_t>(out, static_cast<uint32_t>(asset.bytes.size()));
        out.insert(out.end(), asset.bytes.begin(), asset.bytes.end());
    }
    PutNumber<uint32_t>(out, Crc32(out));
    return out;
}

const PackAsset* LevelPack::Find(const std::string& name) const {
    for (const PackAsset& asset : m_assets) {
        if (asset.name == name) {
            return &asset;
        }
    }
    return nullptr;
}

} // namespace Quenbrook
