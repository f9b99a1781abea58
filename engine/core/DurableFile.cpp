#include "engine/core/DurableFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Quenbrook {

namespace {

bool Failed(std::string* why, const char* step) {
    if (why) {
        *why = std::string(step) + ": " + std::strerror(errno);
    }
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
    const std::filesystem::path temporary = path.string() + ".partial";
    // A link planted where the temporary goes is not followed.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Failed(why, "open");
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        Failed(why, "write");
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Failed(why, "rename");
        ::unlink(temporary.c_str());
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace Quenbrook
