#include "game/resources/formats/EDTCommon.h"

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>

namespace Quenbrook {

namespace fs = std::filesystem;

EDTCommon::EDTCommon(ScrambleTable table, SeedSource drawSeed)
    : m_table(table), m_drawSeed(std::move(drawSeed)) {}

void EDTCommon::Apply(uint8_t seed, std::span<uint8_t> data) const {
    // The key stream repeats every 256 bytes: one rotated copy of the table lets whole words be
    // combined, which the compiler turns into vector code.
    std::array<uint8_t, 256> rotated{};
    for (size_t k = 0; k < rotated.size(); ++k) {
        rotated[k] = m_table[seed + k];
    }
    size_t i = 0;
    for (; i + rotated.size() <= data.size(); i += rotated.size()) {
        uint8_t* block = data.data() + i;
        for (size_t k = 0; k < rotated.size(); ++k) {
            block[k] ^= rotated[k];
        }
    }
    for (size_t k = 0; i < data.size(); ++i, ++k) {
        data[i] ^= rotated[k];
    }
}

Bytes EDTCommon::EncryptionFile(std::span<const uint8_t> content, int seed) const {
    const uint8_t s = seed >= 0 && seed <= 255 ? static_cast<uint8_t>(seed) : m_drawSeed();
    Bytes out(content.size() + 1);
    out[0] = s;
    if (!content.empty()) {
        std::memcpy(out.data() + 1, content.data(), content.size());
    }
    Apply(s, std::span(out).subspan(1));
    return out;
}

std::optional<Bytes> EDTCommon::EncryptionFile(const fs::path& file, int seed) const {
    auto content = ReadWholeFile(file);
    if (!content) {
        return std::nullopt;
    }
    return EncryptionFile(*content, seed);
}

bool EDTCommon::EncryptionFile(const fs::path& in, const fs::path& out, int seed) const {
    auto scrambled = EncryptionFile(in, seed);
    if (!scrambled || !WriteFileAtomically(out, *scrambled)) {
        return false;
    }
    // The format's fixed stamp; the platform keeps no creation time, so the write and access times
    // carry it.
    using namespace std::chrono;
    const auto stamp = file_clock::from_sys(time_point_cast<seconds>(sys_days{year{2017} / December / 1}));
    std::error_code ec;
    fs::last_write_time(out, stamp, ec);
    return true;
}

std::optional<Bytes> EDTCommon::DecryptionFile(std::span<const uint8_t> scrambled) const {
    if (scrambled.empty()) {
        return std::nullopt;
    }
    Bytes out(scrambled.begin() + 1, scrambled.end());
    Apply(scrambled[0], out);
    return out;
}

std::optional<Bytes> EDTCommon::DecryptionFile(const fs::path& file) const {
    auto scrambled = ReadWholeFile(file);
    if (!scrambled) {
        return std::nullopt;
    }
    return DecryptionFile(*scrambled);
}

bool EDTCommon::DecryptionFile(const fs::path& in, const fs::path& out) const {
    auto content = DecryptionFile(in);
    return content && WriteFileAtomically(out, *content);
}

std::optional<Bytes> ReadWholeFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    Bytes bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileAtomically(const fs::path& file, std::span<const uint8_t> bytes) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    fs::path temporary = file;
    temporary += ".part";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream) {
            return false;
        }
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        stream.flush();
        if (!stream) {
            stream.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace Quenbrook
