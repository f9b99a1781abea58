/*
 * Opens, writes and closes one plain file by its descriptor. Open settles what stands at the path
 * before m_fd is set, so Write finds either a checked file or none. Size is counted along with the
 * writes rather than asked of the system again.
 */
#include "engine/core/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Quenbrook {

namespace {

int OpenNoFollow(const std::filesystem::path& path, PlainFile::Mode mode) {
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC |
                      (mode == PlainFile::Mode::Truncate ? O_TRUNC : O_APPEND);
    return ::open(path.c_str(), flags, 0644);
}

} // namespace

PlainFile::~PlainFile() {
    Close();
}

bool PlainFile::Open(const std::filesystem::path& path, Mode mode, std::string* why) {
    Close();
    const auto fail = [&](const char* what) {
        if (why) {
            *why = std::string(what) + ": " + std::strerror(errno);
        }
        return false;
    };
    int fd = OpenNoFollow(path, mode);
    if (fd < 0 && errno == ELOOP) {
        // A symbolic link: unlink removes the link itself, never what it points at.
        if (::unlink(path.c_str()) != 0) {
            return fail("a symbolic link stands there and cannot be removed");
        }
        // O_NOFOLLOW still holds for this second try, so a link that has reappeared makes it fail.
        fd = OpenNoFollow(path, mode);
    }
    if (fd < 0) {
        return fail("cannot be opened");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // fail reads errno, which a successful fstat leaves without a fitting reason.
        errno = EINVAL;
        return fail("is not a plain file");
    }
    m_fd = fd;
    m_size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool PlainFile::Write(std::string_view bytes) {
    if (m_fd < 0) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        // A signal before any byte went out is no failure; the same bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A write may take only part, say 3 of 10 bytes; the loop goes on with the other 7.
        m_size += static_cast<uint64_t>(written);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void PlainFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_size = 0;
}

} // namespace Quenbrook
