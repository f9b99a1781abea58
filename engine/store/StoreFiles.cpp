/*
 * File system steps for a store's file: creating its folder and setting a damaged file aside under
 * a free name. Both finish by syncing the directories they changed, so the new entries last
 * through a power cut.
 */
#include "engine/store/StoreFiles.h"

#include <array>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace Quenbrook::StoreFiles {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// Best effort: a directory that cannot be opened is skipped. An empty path stands for the current
// directory.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Does not follow links, so a dangling link counts as existing, as does a path whose status cannot
// be read.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool IsFree(const fs::path& base) {
    if (Exists(base)) {
        return false;
    }
    for (const char* companion : kCompanions) {
        if (Exists(WithSuffix(base, companion))) {
            return false;
        }
    }
    return true;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

} // namespace

bool EnsureFolder(const fs::path& folder, std::string& problem) {
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) {
        return true;
    }
    // The nearest existing ancestor has to be found before creating, as afterwards the new levels
    // cannot be told apart.
    fs::path existing = folder;
    while (!existing.empty() && existing != existing.root_path() && !Exists(existing)) {
        existing = existing.parent_path();
    }
    fs::create_directories(folder, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    // Each new folder is an entry in its parent. For /a/b/c with only /a present, this syncs /a/b,
    // then /a, and stops.
    for (fs::path dir = folder;;) {
        dir = dir.parent_path();
        SyncDirectory(dir);
        if (dir == existing || dir.empty() || dir == dir.root_path()) {
            break;
        }
    }
    return true;
}

bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& problem) {
    const fs::path stamped = WithSuffix(file, ".damaged-" + LocalStamp());
    movedTo = stamped;
    // A name already taken gets "-2", then "-3" and so on, until neither it nor its companion
    // names exist.
    for (int counter = 2; !IsFree(movedTo); ++counter) {
        movedTo = WithSuffix(stamped, "-" + std::to_string(counter));
    }
    std::error_code ec;
    // Companions keep their suffix behind the new name, so SQLite still matches them to the moved
    // file. The main file goes last.
    for (const char* companion : kCompanions) {
        fs::path from = WithSuffix(file, companion);
        if (Exists(from)) {
            fs::rename(from, WithSuffix(movedTo, companion), ec);
            if (ec) {
                problem = from.filename().string() + ": " + ec.message();
                return false;
            }
        }
    }
    fs::rename(file, movedTo, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

} // namespace Quenbrook::StoreFiles
