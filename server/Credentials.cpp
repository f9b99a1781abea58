/*
 * Makes the random strings the backend hands out, and the hash it keeps of a token, with OpenSSL.
 * RandomBytes feeds both makers and throws when the generator fails, so no id or token is ever
 * built from unfilled bytes. Hex gives tokens and hashes their shared text form.
 */
#include "server/Credentials.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace Quenbrook::Backend {

namespace {

void RandomBytes(uint8_t* bytes, size_t count) {
    if (RAND_bytes(bytes, static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes from the system");
    }
}

// Two digits per byte, high half first: 0x3f gives "3f".
std::string Hex(const uint8_t* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace

std::string NewUserId() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // 62 * 4 = 248: bytes at or above it are drawn again, so every letter is equally likely.
    constexpr uint8_t kLimit = 248;
    std::string uid;
    while (uid.size() < 28) {
        std::array<uint8_t, 32> bytes{};
        RandomBytes(bytes.data(), bytes.size());
        // About one byte in 32 is dropped, so a single draw usually fills the 28 places; when it
        // falls short, the outer loop draws again.
        for (uint8_t byte : bytes) {
            if (byte < kLimit && uid.size() < 28) {
                uid += kAlphabet[byte % kAlphabet.size()];
            }
        }
    }
    return uid;
}

std::string NewToken() {
    std::array<uint8_t, 32> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string TokenHash(std::string_view token) {
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    // SHA-256 sets length to 32, hence 64 digits; the rest of digest is spare room.
    return Hex(digest.data(), length);
}

} // namespace Quenbrook::Backend
