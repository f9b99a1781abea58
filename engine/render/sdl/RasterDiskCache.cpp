#include "engine/render/sdl/RasterDiskCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenbrook {

namespace {

constexpr std::array<char, 4> kMagic = {'Q', 'R', 'S', '1'};
constexpr int kBytesPerPixel = 4;
constexpr int kMaxSide = 16384;

struct Header {
    std::array<char, 4> magic;
    uint32_t format;
    int32_t width;
    int32_t height;
};

struct Mapping {
    void* base;
    size_t bytes;
};

} // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path dir, uintmax_t budgetBytes)
    : m_dir(std::move(dir)), m_budgetBytes(budgetBytes) {}

uint64_t RasterDiskCache::Hash(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

std::filesystem::path RasterDiskCache::EntryPath(uint64_t hash, int width, int height) const {
    return m_dir / fmt::format("{:016x}-{}x{}.raster", hash, width, height);
}

void RasterDiskCache::Unmap::operator()(SDL_Surface* surface) const {
    auto* mapping = static_cast<Mapping*>(surface->userdata);
    SDL_FreeSurface(surface);
    if (mapping) {
        munmap(mapping->base, mapping->bytes);
        delete mapping;
    }
}

RasterDiskCache::Raster RasterDiskCache::Load(uint64_t hash, int width, int height) const {
    if (!Enabled()) {
        return nullptr;
    }
    const int fd = open(EntryPath(hash, width, height).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(sizeof(Header));
    const auto bytes = sized ? static_cast<size_t>(info.st_size) : 0;
    // Private and writable: a reader that writes to the pixels changes its copy, never the file.
    void* base = sized ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (base == MAP_FAILED) {
        return nullptr;
    }
    auto unmap = [&] {
        munmap(base, bytes);
        return nullptr;
    };
    Header header{};
    std::memcpy(&header, base, sizeof header);
    if (header.magic != kMagic || header.width <= 0 || header.height <= 0 || header.width > kMaxSide ||
        header.height > kMaxSide || SDL_BITSPERPIXEL(header.format) != 32 ||
        SDL_BYTESPERPIXEL(header.format) != kBytesPerPixel) {
        return unmap();
    }
    const size_t rowBytes = static_cast<size_t>(header.width) * kBytesPerPixel;
    // A shorter or longer file is no raster of ours.
    if (bytes != sizeof header + rowBytes * static_cast<size_t>(header.height)) {
        return unmap();
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<char*>(base) + sizeof header, header.width,
                                           header.height, 32, static_cast<int>(rowBytes), header.format);
    if (!surface) {
        return unmap();
    }
    surface->userdata = new Mapping{base, bytes};
    return Raster(surface);
}

void RasterDiskCache::Store(uint64_t hash, int width, int height, const SDL_Surface& surface) {
    if (!Enabled() || !surface.format || surface.format->BytesPerPixel != kBytesPerPixel) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    const std::filesystem::path path = EntryPath(hash, width, height);
    // Written beside and renamed into place, so that a reader never meets half a raster.
    std::filesystem::path partial = path;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        Header header{kMagic, surface.format->format, surface.w, surface.h};
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        const auto rowBytes = static_cast<std::streamsize>(surface.w) * kBytesPerPixel;
        const auto* pixels = static_cast<const char*>(surface.pixels);
        for (int y = 0; out && y < surface.h; ++y) {
            out.write(pixels + static_cast<ptrdiff_t>(y) * surface.pitch, rowBytes);
        }
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(partial, ec);
            return;
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return;
    }
    Prune();
}

void RasterDiskCache::Prune() {
    struct Entry {
        std::filesystem::file_time_type written;
        uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(m_dir, ec)) {
        std::error_code itemEc;
        if (!item.is_regular_file(itemEc)) {
            continue;
        }
        Entry entry{item.last_write_time(itemEc), item.file_size(itemEc), item.path()};
        if (!itemEc) {
            total += entry.bytes;
            entries.push_back(std::move(entry));
        }
    }
    if (total <= m_budgetBytes) {
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& entry : entries) {
        if (total <= m_budgetBytes) {
            break;
        }
        if (std::filesystem::remove(entry.path, ec)) {
            total -= entry.bytes;
        }
    }
}

} // namespace Quenbrook
