/*
 * Exercises a folder of stored rasters, first directly through storing and loading, then through
 * PictureCache drawing an SVG file. Patterned surfaces go in, and what comes back is compared
 * pixel by pixel or expected to be null. Two tests rewrite entry files on disk between store and
 * load, so they depend on the entry layout: a 16-byte header that starts with a magic and a pixel
 * format, then pixels of 4 bytes. The fixture gives each test a fresh temporary folder and removes
 * it afterwards.
 */
#include "engine/render/sdl/RasterDiskCache.h"
#include "engine/render/sdl/PictureCache.h"

#include <cstring>
#include <fstream>
#include <functional>

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/DriverProcess.h"

namespace Quenbrook {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr Own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

// A raster with a pitch wider than its rows, as SDL may allocate, and a pattern in every pixel.
SurfacePtr Pattern(int width, int height) {
    SurfacePtr surface = Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
        // whole pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x) {
            // Neighbours in both directions get different values, so a shifted or swapped row
            // shows up. Pixel (1, 0) is 7919 = 0x1eef, stored as 0xff001eef. For the sizes used
            // here the sum stays below 2^24, so the top byte, alpha in this format, is 255
            // throughout.
            row[x] = static_cast<uint32_t>(x * 7919 + y * 104729) | 0xff000000u;
        }
    }
    return surface;
}

// Compares row by row, each surface with its own pitch, and looks at only w * 4 bytes of a row.
// Bytes between the row's end and the pitch carry no picture and may differ. The 4 holds for
// 32-bit formats only.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) {
        return false;
    }
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const uint8_t*>(a.pixels) + static_cast<ptrdiff_t>(y) * a.pitch,
                        static_cast<const uint8_t*>(b.pixels) + static_cast<ptrdiff_t>(y) * b.pitch,
                        static_cast<size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

class RasterDiskCacheTest : public ::testing::Test {
protected:
    // The rasters get a subfolder of the temporary folder, so a test can put other files next to
    // them, and removing the parent clears both.
    std::filesystem::path m_dir = Testing::FreshTempDir("raster-cache") / "rasters";
    void TearDown() override { std::filesystem::remove_all(m_dir.parent_path()); }
};

TEST_F(RasterDiskCacheTest, AStoredRasterReadsBackOnlyUnderItsOwnHashAndSize) {
    RasterDiskCache cache(m_dir);
    SurfacePtr raster = Pattern(33, 21);
    cache.Store(42, 33, 21, *raster);

    RasterDiskCache::Raster back = RasterDiskCache(m_dir).Load(42, 33, 21); // as the next run would
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(*raster, *back));
    // The hash and the size together make the key: the same hash at 34 x 21 must miss just as
    // another hash does.
    EXPECT_EQ(cache.Load(43, 33, 21), nullptr);
    EXPECT_EQ(cache.Load(42, 34, 21), nullptr);
}

TEST_F(RasterDiskCacheTest, AnEntryThatDoesNotReadBackWholeIsAMiss) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // An 8 x 8 entry is 16 + 8 * 8 * 4 = 272 bytes. Cutting 5 leaves 267 and adding "extra" makes
    // 277, so the length has to match exactly in both directions. The huge size overwrites header
    // bytes past the magic and the format, and must be refused instead of being trusted for an
    // allocation or a read.
    const Case cases[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 5); }},
        {"only a header", [](std::string& bytes) { bytes.resize(16); }},
        {"longer", [](std::string& bytes) { bytes += "extra"; }},
        {"another magic", [](std::string& bytes) { bytes[0] = 'X'; }},
        {"a huge size", [](std::string& bytes) { bytes[8] = bytes[9] = bytes[10] = '\x7f'; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
    };
    for (const Case& c : cases) {
        RasterDiskCache cache(m_dir);
        cache.Store(7, 8, 8, *Pattern(8, 8));
        const std::filesystem::path path = cache.EntryPath(7, 8, 8);
        std::string bytes;
        {
            // The inner block closes the reader before the same path is opened for writing.
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // Load sees the damaged bytes.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.Load(7, 8, 8), nullptr) << c.what;
    }
}

TEST_F(RasterDiskCacheTest, PastItsBudgetTheOldestRastersGoFirst) {
    // Each 16 x 16 raster takes a little over 1 KiB: room for two.
    RasterDiskCache cache(m_dir, 2600);
    // An entry is 16 + 16 * 16 * 4 = 1040 bytes: two make 2080 and fit, a third makes 3120 and
    // does not. The times set below put raster 1 nine hours back and raster 2 eight, so storing
    // raster 3 must push out raster 1.
    for (uint64_t hash = 1; hash <= 3; ++hash) {
        cache.Store(hash, 16, 16, *Pattern(16, 16));
        // Write times apart, whatever the file system's resolution.
        std::filesystem::last_write_time(cache.EntryPath(hash, 16, 16),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(10 - static_cast<int>(hash)));
    }
    EXPECT_FALSE(std::filesystem::exists(cache.EntryPath(1, 16, 16)));
    EXPECT_TRUE(std::filesystem::exists(cache.EntryPath(2, 16, 16)));
    EXPECT_TRUE(std::filesystem::exists(cache.EntryPath(3, 16, 16)));
}

TEST_F(RasterDiskCacheTest, WithoutAFolderNothingIsKept) {
    RasterDiskCache cache({});
    cache.Store(1, 4, 4, *Pattern(4, 4));
    EXPECT_EQ(cache.Load(1, 4, 4), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir));
}

TEST_F(RasterDiskCacheTest, APictureDrawnOnceIsReadBackByTheNextRunAndAChangedOneIsNot) {
    const std::filesystem::path svg = m_dir.parent_path() / "square.svg";
    // Both versions of the picture are 40 x 20, so a new entry after a rewrite cannot come from a
    // changed size.
    auto writeSvg = [&](const char* fill) {
        std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                           << "<rect width='40' height='20' fill='" << fill << "'/></svg>";
    };
    writeSvg("#ff0000");
    // RGBA32 means the bytes r, g, b, a in memory on any byte order, which lets draw read channels
    // by index. The renderer draws straight into this surface, so the surface has to outlive it.
    SurfacePtr target = Own(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(sdl, nullptr);
    // Iterating a folder that does not exist throws, so this is called only after a draw has
    // stored something.
    auto rasterCount = [&] {
        return std::distance(std::filesystem::directory_iterator(m_dir),
                             std::filesystem::directory_iterator());
    };
    // Draws the picture over the whole target and answers the colour in the middle (0 when it
    // could not be drawn).
    auto draw = [&]() -> uint32_t {
        // A new PictureCache for each draw starts with nothing in memory. Only the files in m_dir
        // link one draw to the next, which is how a second call stands in for the next run.
        PictureCache pictures(
            sdl, [&](const std::string&) { return std::optional(svg); }, m_dir);
        const PictureCache::Source* source = pictures.Resolve("Square");
        SDL_Texture* texture = source ? pictures.Texture(*source, 40, 20) : nullptr;
        if (!texture) {
            return 0;
        }
        SDL_RenderCopy(sdl, texture, nullptr, nullptr);
        // SDL may batch render commands, so the copy has to be flushed before the target's pixels
        // are read.
        SDL_RenderFlush(sdl);
        const auto* row = static_cast<const uint8_t*>(target->pixels) + ptrdiff_t{32} * target->pitch;
        const uint8_t* p = row + ptrdiff_t{32} * 4;
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    EXPECT_EQ(draw(), 0xff0000u);
    ASSERT_EQ(rasterCount(), 1);
    // Paint the stored raster blue: a run that reads it back draws blue, one that rasterises red.
    const std::filesystem::path stored = std::filesystem::directory_iterator(m_dir)->path();
    std::string bytes;
    {
        std::ifstream in(stored, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Blue has to be written in the pixel format the entry names, so the format is read from the
    // header and the colour mapped through it.
    uint32_t format = 0;
    std::memcpy(&format, bytes.data() + 4, sizeof format); // after the magic
    SDL_PixelFormat* pixelFormat = SDL_AllocFormat(format);
    ASSERT_NE(pixelFormat, nullptr);
    const uint32_t blue = SDL_MapRGBA(pixelFormat, 0, 0, 255, 255);
    SDL_FreeFormat(pixelFormat);
    // Starts after the header, which stays as it was so that the entry is still accepted. A 40 x
    // 20 raster has 3200 bytes here, or 800 pixels.
    for (size_t at = 16; at + 4 <= bytes.size(); at += 4) {
        std::memcpy(bytes.data() + at, &blue, sizeof blue);
    }
    std::ofstream(stored, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(draw(), 0x0000ffu);
    // Reading an entry back adds no second one.
    EXPECT_EQ(rasterCount(), 1);
    writeSvg("#00ff00");
    EXPECT_EQ(draw(), 0x00ff00u);
    // The green picture gets an entry of its own and the outdated one stays beside it.
    EXPECT_EQ(rasterCount(), 2);
    SDL_DestroyRenderer(sdl);
}

} // namespace
} // namespace Quenbrook
