/*
 * Loads the operator's key, making the file first if it is missing, and compares secrets by their
 * digests. A new key takes the same path as an old one: it is written, then read back and trimmed,
 * so the caller gets what the file holds.
 */
#include "server/AdminKey.h"

#include "server/Credentials.h"

#include <openssl/crypto.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Quenbrook::Backend {

namespace {

// Lets a key file edited by hand end in a newline or carry spaces around the key; blanks inside
// the key stay.
std::string Trimmed(std::string text) {
    const auto notSpace = [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; };
    while (!text.empty() && !notSpace(text.back())) {
        text.pop_back();
    }
    size_t start = 0;
    while (start < text.size() && !notSpace(text[start])) {
        ++start;
    }
    return text.substr(start);
}

void MakeKeyFile(const std::filesystem::path& file, const std::string& key) {
    // O_EXCL: two servers starting together never both write; the loser reads the winner's key.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // The file appeared after the caller's check, so its key is kept and this one is dropped.
        if (errno == EEXIST) {
            return;
        }
        throw std::runtime_error("cannot create the admin key file " + file.string());
    }
    const std::string line = key + "\n";
    // A short write counts as a failure, since a truncated key must not pass for a whole one.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) {
        throw std::runtime_error("cannot write the admin key file " + file.string());
    }
}

} // namespace

std::string LoadOrMakeAdminKey(const std::filesystem::path& file) {
    std::error_code ec;
    // With ec given, exists() reports a failed lookup as false instead of throwing, and opening
    // the file then settles the matter.
    if (!std::filesystem::exists(file, ec)) {
        MakeKeyFile(file, NewToken());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the admin key file " + file.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string key = Trimmed(text.str());
    if (key.empty()) {
        throw std::runtime_error("the admin key file " + file.string() + " holds no key");
    }
    return key;
}

bool SameSecret(std::string_view a, std::string_view b) {
    // Comparing digests keeps the time independent of the lengths as well.
    const std::string left = TokenHash(a);
    const std::string right = TokenHash(b);
    // One length serves both sides, which relies on TokenHash giving digests of equal size.
    return CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

} // namespace Quenbrook::Backend
