#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

struct SDL_Surface;

namespace Quenbrook {

// Rasterised pictures kept on disk between runs, keyed by the hash of the picture's file and the
// raster's size: a start-up reads the first screen's pictures back (a millisecond) instead of
// rasterising them again (tens of milliseconds). A changed picture has another hash, so it never
// meets an old raster; the folder is pruned oldest first past a byte budget. An empty folder
// keeps nothing, and any entry that does not read back whole is a miss.
class RasterDiskCache {
public:
    static constexpr uintmax_t kDefaultBudgetBytes = uintmax_t{64} * 1024 * 1024;

    explicit RasterDiskCache(std::filesystem::path dir, uintmax_t budgetBytes = kDefaultBudgetBytes);

    // A stable 64-bit hash of a file's bytes (FNV-1a).
    static uint64_t Hash(std::string_view bytes);

    // A raster read back: its pixels are the file itself, mapped into memory (no zeroed buffer to
    // fill and copy into), until the surface goes.
    struct Unmap {
        void operator()(SDL_Surface* surface) const;
    };
    using Raster = std::unique_ptr<SDL_Surface, Unmap>;

    bool Enabled() const { return !m_dir.empty(); }
    // The raster stored for this picture asked at this size, or nullptr.
    Raster Load(uint64_t hash, int width, int height) const;
    // Keeps a 32-bit raster made for this size; failures only cost the next start its time.
    void Store(uint64_t hash, int width, int height, const SDL_Surface& surface);

    std::filesystem::path EntryPath(uint64_t hash, int width, int height) const;

private:
    void Prune();

    std::filesystem::path m_dir;
    uintmax_t m_budgetBytes;
};

} // namespace Quenbrook
