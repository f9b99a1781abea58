/*
 * Draws small node trees without a window and checks the resulting pixels. The fixture supplies a
 * 720 x 1280 root, a scratch directory, a picture table and a captured log; a test adds nodes to
 * the root, then Render writes a PNG, loads it back and returns a Shot that looks colours up by
 * canvas point. A few tests call RenderToPng or SdlRenderer directly to vary the fonts, the output
 * or the number of frames. Samples sit a few units away from edges, where blending could change
 * the colour.
 */
#include "engine/render/sdl/OffscreenShot.h"
#include "engine/render/sdl/PictureCache.h"

#include <atomic>
#include <fstream>
#include <set>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace Quenbrook {
namespace {

struct Rgba {
    int r, g, b, a;
};

// Returns the earliest path that exists, so the list order is the order of preference.
std::optional<std::filesystem::path> FirstExisting(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        if (std::filesystem::exists(p)) {
            return std::filesystem::path(p);
        }
    }
    return std::nullopt;
}

// Gives the renderer at most one candidate font. If neither path exists the list is empty, and the
// tests that look for drawn text will fail.
std::vector<std::filesystem::path> TestFont(bool bold) {
    std::optional<std::filesystem::path> found =
        bold ? FirstExisting({"/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
             : FirstExisting({"/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    return found ? std::vector<std::filesystem::path>{*found} : std::vector<std::filesystem::path>{};
}

// A shot read back from disk, looked up by canvas point.
struct Shot {
    // Owned by the Shot and freed in its destructor. Keep a Shot in place or behind a unique_ptr,
    // as a copy would free the same surface twice.
    SDL_Surface* surface = nullptr;
    Letterbox box;

    ~Shot() {
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    Rgba AtPixel(int x, int y) const {
        // Expects a surface in RGBA32, whose bytes are in r, g, b, a order on any machine. Rows
        // are pitch bytes apart, which can be more than width times 4. There is no range check, so
        // x and y must lie inside the surface.
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) +
                         static_cast<ptrdiff_t>(y) * surface->pitch + static_cast<ptrdiff_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba At(Vec2 canvas) const {
        Vec2 px = box.CanvasToPixel(canvas);
        // Fractions are dropped, so the colour comes from the pixel that contains the point.
        return AtPixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // How many pixels inside a canvas rectangle (centre, size) satisfy a test.
    template <typename Pred> int Count(Vec2 centre, Vec2 size, Pred pred) const {
        // Canvas y grows upwards, so the top-left pixel corner comes from adding half the height.
        // The right and bottom ends are exclusive: at scale 1 a size of {90, 190} visits 90 x 190
        // pixels. The rectangle must lie within the output.
        Vec2 a = box.CanvasToPixel({centre.x - size.x / 2, centre.y + size.y / 2});
        Vec2 b = box.CanvasToPixel({centre.x + size.x / 2, centre.y - size.y / 2});
        int n = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
                n += pred(AtPixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
};

// Compares red, green and blue with a 0xRRGGBB value, each within the tolerance. Alpha is not
// compared.
bool Near(Rgba c, uint32_t rgb, int tolerance = 6) {
    return std::abs(c.r - static_cast<int>((rgb >> 16) & 0xff)) <= tolerance &&
           std::abs(c.g - static_cast<int>((rgb >> 8) & 0xff)) <= tolerance &&
           std::abs(c.b - static_cast<int>(rgb & 0xff)) <= tolerance;
}

// Uses a tight tolerance so that even a faint trace of drawing does not pass for background.
bool IsCanvas(Rgba c) {
    return Near(c, SdlRenderer::kCanvasRgb, 2);
}

struct RenderOffscreen : ::testing::Test {
    std::filesystem::path dir;
    Node root{""};
    // Picture names and their files. The lookup in Assets reads this map when it is called, so a
    // test fills it in before rendering.
    std::map<std::string, std::filesystem::path> pictures;
    std::vector<std::string> logs;
    int sink = 0;

    RenderOffscreen() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running at the same time, and the counter
        // separates fixtures within one process.
        dir = std::filesystem::temp_directory_path() /
              ("quen-render-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        root.SetSize({720, 1280});
        // The sink holds a pointer to this fixture, so the destructor has to remove it before logs
        // is destroyed.
        sink = Log::AddSink([this](const std::string& line) { logs.push_back(line); });
    }
    ~RenderOffscreen() override {
        Log::RemoveSink(sink);
        std::error_code ec;
        // The overload with an error code does not report failure by exception, which would end
        // the program if it left a destructor.
        std::filesystem::remove_all(dir, ec);
    }

    // Both the picture lookup and its map belong to the fixture, so the returned assets must not
    // be used after it is gone. A name not in the map gives nullopt, which leads to the renderer's
    // placeholder.
    RenderAssets Assets() {
        RenderAssets assets;
        assets.findPicture = [this](const std::string& name) -> std::optional<std::filesystem::path> {
            auto it = pictures.find(name);
            return it == pictures.end() ? std::nullopt : std::optional(it->second);
        };
        assets.findFont = TestFont;
        return assets;
    }

    // Renders the given roots, or the fixture's own root when none are given, and reads the PNG
    // back. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value. If loading fails the surface stays null, so callers assert on it before sampling.
    std::unique_ptr<Shot> Render(int w = 720, int h = 1280, const std::vector<Node*>& roots = {}) {
        auto file = dir / "shot.png";
        std::string error;
        EXPECT_TRUE(
            RenderToPng(roots.empty() ? std::vector<Node*>{&root} : roots, Assets(), file, w, h, &error))
            << error;
        auto shot = std::make_unique<Shot>();
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (loaded) {
            // AtPixel reads four bytes a pixel in a fixed order, whereas the loaded PNG may come
            // in another format.
            shot->surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        // Uses the output size just rendered, so that canvas points land on the pixels the
        // renderer chose for them.
        shot->box = Letterbox::Fit(w, h);
        return shot;
    }

    // Adds a plain coloured rectangle. The position is the centre, relative to the parent, and the
    // returned node can be changed further before rendering.
    Node& Rect(Node& parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb) {
        Node& n = parent.AddChild(name);
        n.SetLocalPosition(pos);
        n.SetSize(size);
        n.AddComponent<Image>().SetColor(Color::Rgb(rgb));
        return n;
    }
};

TEST_F(RenderOffscreen, DrawsRectsFillsAndRichTextWithoutTheVideoSubsystem) {
    // An earlier test in the same process may have started video already, so the check at the end
    // applies only when it was off here.
    Uint32 videoBefore = SDL_WasInit(SDL_INIT_VIDEO);
    Rect(root, "Red", {-200, 300}, {100, 100}, 0xFF0000);
    Node& ring = Rect(root, "Ring", {150, 300}, {200, 200}, 0xFFFF00);
    ring.GetComponent<Image>()->SetFillMethod(FillMethod::Radial360);
    ring.GetComponent<Image>()->SetFillAmount(0.5f);
    Node& label = root.AddChild("Label");
    label.SetLocalPosition({0, -200});
    label.SetSize({600, 100});
    label.AddComponent<Text>("<color=#00FF00>Hola</color> ¿qué tal?", 48);

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    EXPECT_TRUE(Near(shot->At({-200, 300}), 0xFF0000));
    // The square spans x -250 to -150 and y 250 to 350. This point is 5 units inside a corner, and
    // the next one is 10 units outside the left edge.
    EXPECT_TRUE(Near(shot->At({-245, 255}), 0xFF0000));
    EXPECT_TRUE(IsCanvas(shot->At({-260, 300})));
    EXPECT_TRUE(IsCanvas(shot->At({0, 0})));
    // Half a clockwise sweep from twelve o'clock: the right half shows, the left half does not.
    EXPECT_TRUE(Near(shot->At({200, 250}), 0xFFFF00));
    EXPECT_TRUE(Near(shot->At({200, 350}), 0xFFFF00));
    // Covers x 55 to 145, the ring's left half with a margin of 5 units from its border and from
    // the sweep's edge at x 150.
    EXPECT_EQ(shot->Count({100, 300}, {90, 190}, [](Rgba c) { return !IsCanvas(c); }), 0);
    // The tagged word is green, the rest takes the Text's white; nothing spills below the box.
    auto green = [](Rgba c) { return c.g > 200 && c.r < 60 && c.b < 60; };
    auto white = [](Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    EXPECT_GT(shot->Count({0, -200}, {600, 100}, green), 50);
    EXPECT_GT(shot->Count({0, -200}, {600, 100}, white), 50);
    // This strip starts at y -250, exactly where the label's box ends.
    EXPECT_EQ(shot->Count({0, -300}, {600, 100}, [](Rgba c) { return !IsCanvas(c); }), 0);
    // Green comes first, on the left of the line.
    EXPECT_GT(shot->Count({-150, -200}, {300, 100}, green), 50);
    EXPECT_EQ(shot->Count({150, -200}, {300, 100}, green), 0);
    if (videoBefore == 0) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

TEST_F(RenderOffscreen, LetterboxesALandscapeOutputWithBarsAtTheSides) {
    Rect(root, "Red", {-200, 300}, {100, 100}, 0xFF0000);
    // Height sets the scale here, 720 / 1280 = 0.5625. The canvas becomes 405 pixels wide and
    // spans x 437.5 to 842.5, with bars on both sides.
    auto shot = Render(1280, 720);
    ASSERT_TRUE(shot->surface);
    EXPECT_TRUE(Near(shot->AtPixel(10, 360), SdlRenderer::kBarRgb, 2));
    EXPECT_TRUE(Near(shot->AtPixel(1270, 360), SdlRenderer::kBarRgb, 2));
    EXPECT_TRUE(IsCanvas(shot->AtPixel(640, 700)));
    EXPECT_TRUE(Near(shot->At({-200, 300}), 0xFF0000));

    // Nothing that pokes past the canvas edge reaches the bars.
    Rect(root, "Wide", {0, 0}, {2000, 50}, 0x0000FF);
    shot = Render(1280, 720);
    EXPECT_TRUE(Near(shot->AtPixel(10, 360), SdlRenderer::kBarRgb, 2));
    EXPECT_TRUE(Near(shot->AtPixel(640, 360), 0x0000FF));
}

TEST_F(RenderOffscreen, RasterisesAnSvgPictureTintedByTheImageColour) {
    auto svg = dir / "ball.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                          "<circle cx='5' cy='5' r='5' fill='#0000FF'/></svg>";
    pictures["Ball"] = svg;
    Node& ball = root.AddChild("Ball");
    ball.SetLocalPosition({-150, 0});
    ball.SetSize({200, 200});
    ball.AddComponent<Image>("Ball");
    Node& tinted = root.AddChild("Tinted");
    tinted.SetLocalPosition({150, 0});
    tinted.SetSize({200, 200});
    // The tint multiplies the picture's colour: blue 255 times 0.5 gives about 128, or 0x80.
    tinted.AddComponent<Image>("Ball").SetColor({0.5f, 0.5f, 0.5f, 1});
    // Preserve aspect keeps the circle round in a wide rectangle.
    Node& wide = root.AddChild("Wide");
    wide.SetLocalPosition({0, 400});
    wide.SetSize({400, 100});
    wide.AddComponent<Image>("Ball").SetPreserveAspect(true);

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    EXPECT_TRUE(Near(shot->At({-150, 0}), 0x0000FF));
    // The point is about 134 units from the centre of a circle of radius 100, so the picture's
    // transparent corner must let the canvas through.
    EXPECT_TRUE(IsCanvas(shot->At({-245, 95}))); // outside the circle, inside the picture's rectangle
    EXPECT_TRUE(Near(shot->At({150, 0}), 0x000080, 8));
    EXPECT_TRUE(Near(shot->At({0, 400}), 0x0000FF));
    // With its aspect kept, the circle is 100 wide and ends at x -50. Stretched over the 400 wide
    // node it would have covered this point.
    EXPECT_TRUE(IsCanvas(shot->At({-120, 400})));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(RenderOffscreen, APngPictureIsCroppedByItsFillNotSquashed) {
    // Left half green, right half red.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(png, nullptr);
    SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
    SDL_FillRect(png, &left, SDL_MapRGBA(png->format, 0, 255, 0, 255));
    SDL_FillRect(png, &right, SDL_MapRGBA(png->format, 255, 0, 0, 255));
    // IMG_SavePNG returns 0 on success.
    ASSERT_EQ(IMG_SavePNG(png, (dir / "halves.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    pictures["Halves"] = dir / "halves.png";

    Node& whole = root.AddChild("Whole");
    whole.SetLocalPosition({0, 300});
    whole.SetSize({400, 200});
    whole.AddComponent<Image>("Halves");
    Node& half = root.AddChild("Half");
    half.SetLocalPosition({0, -100});
    half.SetSize({400, 200});
    auto& image = half.AddComponent<Image>("Halves");
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.5f);

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    EXPECT_TRUE(Near(shot->At({-150, 300}), 0x00FF00));
    EXPECT_TRUE(Near(shot->At({150, 300}), 0xFF0000));
    // Half filled from the left shows only the green half, in its own place.
    auto red = [](Rgba c) { return c.r > 128 && c.g < 128; };
    EXPECT_TRUE(Near(shot->At({-150, -100}), 0x00FF00));
    // Tells cropping from squashing. If the whole picture were squeezed into the filled half, red
    // would begin at x -100 and this point would be red.
    EXPECT_TRUE(Near(shot->At({-30, -100}), 0x00FF00));
    EXPECT_EQ(shot->Count({-100, -100}, {200, 200}, red), 0);
    EXPECT_TRUE(IsCanvas(shot->At({100, -100})));
}

TEST_F(RenderOffscreen, ASourceRectangleDrawsOnlyThatPartOfThePicture) {
    // Quarters: red top-left, green top-right, blue bottom-left, yellow bottom-right.
    auto svg = dir / "quarters.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                          "<rect x='0' y='0' width='10' height='10' fill='#FF0000'/>"
                          "<rect x='10' y='0' width='10' height='10' fill='#00FF00'/>"
                          "<rect x='0' y='10' width='10' height='10' fill='#0000FF'/>"
                          "<rect x='10' y='10' width='10' height='10' fill='#FFFF00'/></svg>";
    pictures["Quarters"] = svg;
    // The node belongs to the tree under root, and the Image to its node, so the returned
    // reference outlives this lambda and can be queried afterwards.
    auto piece = [&](const char* name, Vec2 position, UvRect part) -> Image& {
        Node& node = root.AddChild(name);
        node.SetLocalPosition(position);
        node.SetSize({200, 200});
        Image& image = node.AddComponent<Image>("Quarters");
        image.SetSourceRect(part);
        return image;
    };
    // The values are x, y, width and height as fractions of the picture, with y counted down from
    // its top: x 0.5 and y 0 select the top-right quarter.
    piece("TopRight", {-150, 300}, {0.5f, 0.0f, 0.5f, 0.5f});
    piece("BottomLeft", {150, 300}, {0.0f, 0.5f, 0.5f, 0.5f});
    // Past the picture's edge the part is cut back to the bottom-right quarter.
    Image& clamped = piece("Clamped", {-150, -100}, {0.5f, 0.5f, 1.0f, 1.0f});
    EXPECT_EQ(clamped.SourceRect(), (UvRect{0.5f, 0.5f, 0.5f, 0.5f}));
    // A part with no area shows the whole picture.
    Image& whole = piece("Whole", {150, -100}, {0.3f, 0.3f, 0.0f, 0.5f});
    EXPECT_TRUE(whole.SourceRect().IsWhole());

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    auto all = [&](Vec2 centre, uint32_t rgb) {
        // Counts the pixels that differ from the colour, so 0 means the piece is uniform. The 180
        // square leaves a 10 unit margin inside the 200 unit node, where neighbouring quarters
        // might blend in.
        return shot->Count(centre, {180, 180}, [rgb](Rgba c) { return !Near(c, rgb, 40); });
    };
    EXPECT_EQ(all({-150, 300}, 0x00FF00), 0);
    EXPECT_EQ(all({150, 300}, 0x0000FF), 0);
    EXPECT_EQ(all({-150, -100}, 0xFFFF00), 0);
    // The whole picture is drawn around (150, -100), so this point falls in its red top-left
    // quarter and the next in its yellow bottom-right one.
    EXPECT_TRUE(Near(shot->At({100, -50}), 0xFF0000));
    EXPECT_TRUE(Near(shot->At({200, -150}), 0xFFFF00));
}

TEST_F(RenderOffscreen, RotationAndScaleMoveEveryVertex) {
    Node& arm = root.AddChild("Arm");
    arm.SetLocalRotation(90); // counter-clockwise: local +x points up the canvas
    arm.SetLocalScale({2, 1});
    // The parent's scale doubles x before its rotation turns it upwards: local (100, 0) becomes
    // (200, 0) and then (0, 200). The bar ends up 200 tall, from y 100 to 300, and still 20 wide.
    Rect(arm, "Bar", {100, 0}, {100, 20}, 0xFF00FF);

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    // The bar's centre lands 200 units up; its 100-unit length, doubled, runs vertically.
    EXPECT_TRUE(Near(shot->At({0, 200}), 0xFF00FF));
    EXPECT_TRUE(Near(shot->At({0, 290}), 0xFF00FF));
    EXPECT_TRUE(Near(shot->At({0, 110}), 0xFF00FF));
    EXPECT_TRUE(IsCanvas(shot->At({0, 320})));
    EXPECT_TRUE(IsCanvas(shot->At({30, 200})));
    // This is where the bar's centre would be if the scale were applied but the rotation were not.
    EXPECT_TRUE(IsCanvas(shot->At({200, 0})));
}

TEST_F(RenderOffscreen, AMissingPictureIsLoggedOnceAndDrawnAsAPlaceholder) {
    // Two nodes share one missing name, so the log check covers repeats within a frame as well as
    // across frames.
    for (float y : {0.0f, 300.0f}) {
        Node& n = root.AddChild("Missing");
        n.SetLocalPosition({0, y});
        n.SetSize({100, 100});
        n.AddComponent<Image>("NoSuchPicture");
    }
    Node& other = root.AddChild("Other");
    other.SetLocalPosition({0, -300});
    other.SetSize({100, 100});
    other.AddComponent<Image>("AlsoMissing");

    // One renderer over several frames, as in the window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner block ends this renderer's life while the SDL renderer it was built on still
        // exists.
        SdlRenderer renderer(sdl, Assets());
        // Three frames with two nodes ask for NoSuchPicture six times, yet a single log line is
        // expected.
        for (int frame = 0; frame < 3; ++frame) {
            renderer.Draw({&root});
        }
        // SDL may hold draw commands back in a batch. Flushing makes sure they have reached the
        // surface before its pixels are read.
        SDL_RenderFlush(sdl);
    }
    Shot shot;
    // The Shot now owns the surface and frees it at the end of the test. The samples use the
    // default Letterbox, which has to be the one-to-one fit of a 720 x 1280 output.
    shot.surface = surface;
    EXPECT_TRUE(Near(shot.At({0, 0}), SdlRenderer::kPlaceholderRgb));
    EXPECT_TRUE(Near(shot.At({0, 300}), SdlRenderer::kPlaceholderRgb));
    EXPECT_TRUE(IsCanvas(shot.At({0, 150})));
    // Must happen before the Shot goes out of scope, because the software renderer draws into the
    // surface that the Shot frees.
    SDL_DestroyRenderer(sdl);

    auto mentions = [&](const std::string& name) {
        return std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
            // rfind with position 0 tests for a prefix. The quotes around the name keep a longer
            // name containing it from being counted.
            return line.rfind("[Render]", 0) == 0 && line.find("'" + name + "'") != std::string::npos;
        });
    };
    EXPECT_EQ(mentions("NoSuchPicture"), 1);
    EXPECT_EQ(mentions("AlsoMissing"), 1);
}

TEST_F(RenderOffscreen, APngWhoseHeaderIsOverTheTextureLimitIsRefusedBeforeItIsDecoded) {
    // A real 8 x 4 picture whose header is rewritten to claim 60000 x 60000 (with its checksum
    // mended, so a decoder would believe it and ask for 14 GB).
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(IMG_SavePNG(png, (dir / "huge.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    std::string bytes;
    {
        // The inner block closes the stream, so the file is no longer open for reading when it is
        // written again below.
        std::ifstream in(dir / "huge.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The signature and the complete header chunk take 33 bytes, and the edits below stay within
    // them.
    ASSERT_GT(bytes.size(), 33u);
    for (size_t at : {16u, 20u}) {
        // Width is at byte 16 and height at byte 20, four bytes each with the highest first;
        // 0xEA60 is 60000. The explicit length is needed because the text starts with zero bytes,
        // where a plain C string would end.
        bytes.replace(at, 4, std::string("\0\0\xEA\x60", 4));
    }
    uint32_t crc = 0xFFFFFFFFu;
    // The checksum covers the chunk's type and data, bytes 12 to 28, but not its length field.
    for (size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is mixed in only when that bit was set.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) {
        // Stored highest byte first: k of 0 shifts by 24 and fills byte 29, and k of 3 shifts by 0
        // and fills byte 32.
        bytes[29 + static_cast<size_t>(k)] = static_cast<char>((crc >> (24 - 8 * k)) & 0xFF);
    }
    {
        // Closing the stream at the end of the block writes the bytes out before the renderer
        // opens the picture.
        std::ofstream out(dir / "huge.png", std::ios::binary);
        out << bytes;
    }
    pictures["Huge"] = dir / "huge.png";
    Node& node = root.AddChild("Huge");
    node.SetSize({200, 200});
    node.AddComponent<Image>("Huge");

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    // A refused picture is still drawn as the placeholder, and the render itself succeeds.
    EXPECT_TRUE(Near(shot->At({0, 0}), SdlRenderer::kPlaceholderRgb));
    const auto refused = std::count_if(logs.begin(), logs.end(), [](const std::string& line) {
        return line.starts_with("[Render] Picture 'Huge'") &&
               line.find("60000 x 60000 pixels, over the texture limit") != std::string::npos;
    });
    EXPECT_EQ(refused, 1);
}

TEST_F(RenderOffscreen, AScrollViewClipsItsContentToItsRectangle) {
    Node& view = root.AddChild("View");
    view.SetSize({300, 300});
    auto& scroll = view.AddComponent<ScrollView>();
    // The content reaches from y -500 to 500 but the view only from -150 to 150, so -145 must show
    // and -160 must not, although the content covers both.
    Node& content = Rect(view, "Content", {0, 0}, {300, 1000}, 0x00FFFF);
    scroll.SetContent(&content);
    Rect(root, "After", {0, -500}, {100, 100}, 0xFF0000); // drawn after the view: not clipped

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    EXPECT_TRUE(Near(shot->At({0, 0}), 0x00FFFF));
    EXPECT_TRUE(Near(shot->At({0, -145}), 0x00FFFF));
    EXPECT_TRUE(IsCanvas(shot->At({0, -160})));
    EXPECT_TRUE(IsCanvas(shot->At({0, -300})));
    // Proves that the clip is lifted after the view. This square lies wholly outside the view's
    // rectangle.
    EXPECT_TRUE(Near(shot->At({0, -500}), 0xFF0000));
}

TEST_F(RenderOffscreen, AlphaActivityAndPressShapeWhatIsDrawn) {
    // Group alpha 0 hides the whole subtree; a clear colour hides only the node's own image.
    Node& hidden = Rect(root, "Hidden", {-200, 400}, {100, 100}, 0xFF0000);
    hidden.SetAlpha(0);
    Rect(hidden, "Child", {0, 0}, {50, 50}, 0x00FF00);
    Node& clear = Rect(root, "Clear", {0, 400}, {100, 100}, 0xFF0000);
    clear.GetComponent<Image>()->SetAlpha(0);
    Rect(clear, "Child", {0, 0}, {50, 50}, 0x00FF00);
    Node& half = Rect(root, "Half", {200, 400}, {100, 100}, 0xFFFFFF);
    half.SetAlpha(0.5f);
    Node& off = Rect(root, "Off", {-200, 0}, {100, 100}, 0xFF0000);
    off.SetActive(false);
    Node& button = Rect(root, "Button", {200, 0}, {100, 100}, 0xC8C8C8);
    // No pointer-up follows, so the button is still pressed when the frame is drawn and its colour
    // is darkened.
    button.AddComponent<Button>().OnPointerDown(PointerEvent{});
    // Sort order draws the later sibling beneath the earlier one.
    Rect(root, "Top", {0, -300}, {100, 100}, 0x0000FF).SetSortOrder(1);
    Rect(root, "Under", {0, -300}, {100, 100}, 0xFF0000);

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    EXPECT_TRUE(IsCanvas(shot->At({-200, 400})));
    EXPECT_TRUE(Near(shot->At({0, 400}), 0x00FF00));
    // Inside the parent's square but outside the 50 unit child, so any red here would mean the
    // clear image was drawn.
    EXPECT_TRUE(IsCanvas(shot->At({0, 440})));
    Rgba canvas = shot->At({0, 0});
    Rgba blended = shot->At({200, 400});
    // White at half alpha lies midway between 255 and the canvas colour, which is sampled from an
    // empty spot instead of being written in.
    EXPECT_NEAR(blended.r, (255 + canvas.r) / 2.0, 3);
    EXPECT_TRUE(IsCanvas(shot->At({-200, 0})));
    EXPECT_TRUE(Near(shot->At({200, 0}), 0xAAAAAA, 3)); // 200 * 0.85
    EXPECT_TRUE(Near(shot->At({0, -300}), 0x0000FF));
}

TEST_F(RenderOffscreen, TextOutlinesSitBeneathTheFillAndTextWithoutFontsIsSkipped) {
    Node& label = root.AddChild("Label");
    label.SetSize({600, 200});
    auto& text = label.AddComponent<Text>("OUTLINE", 96);
    text.SetBold(true);
    text.SetOutline(Color::Rgb(0xFF0000), 4);

    auto shot = Render();
    ASSERT_TRUE(shot->surface);
    auto red = [](Rgba c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    auto white = [](Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    EXPECT_GT(shot->Count({0, 0}, {600, 200}, red), 200);
    // The outline must not bury the letters: a good amount of the white fill has to remain visible
    // along with the red.
    EXPECT_GT(shot->Count({0, 0}, {600, 200}, white), 200);

    // Without any font the text is left out, with one line saying so, and nothing breaks.
    RenderAssets none = Assets();
    none.findFont = [](bool) { return std::vector<std::filesystem::path>{}; };
    // Drops messages from the first render, so whatever is found below comes from the one without
    // fonts.
    logs.clear();
    EXPECT_TRUE(RenderToPng({&root}, none, dir / "nofont.png"));
    EXPECT_FALSE(logs.empty());
}

TEST_F(RenderOffscreen, ACharacterTheMainFontLacksIsDrawnFromTheFallbackFont) {
    const char* fallbackFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    // Asserted up front, so a machine without this font stops here with a hint rather than failing
    // on pixel counts.
    ASSERT_TRUE(std::filesystem::exists(fallbackFile)) << "install fonts-droid-fallback";
    Node& label = root.AddChild("Label");
    label.SetSize({700, 300});
    label.AddComponent<Text>("！！！", 160);
    auto white = [](Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    // Renders the tree with the given assets to its own file and returns the number of white
    // pixels, a measure of how much glyph was drawn.
    auto inked = [&](const RenderAssets& assets, const char* name) {
        EXPECT_TRUE(RenderToPng({&root}, assets, dir / name));
        Shot shot;
        SDL_Surface* loaded = IMG_Load((dir / name).string().c_str());
        shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        shot.box = Letterbox::Fit(720, 1280);
        return shot.Count({0, 0}, {700, 300}, white);
    };

    RenderAssets withFallback = Assets();
    withFallback.findFallbackFont = [fallbackFile] { return std::filesystem::path(fallbackFile); };
    RenderAssets fallbackAlone = Assets();
    fallbackAlone.findFont = [fallbackFile](bool) {
        return std::vector<std::filesystem::path>{fallbackFile};
    };
    // The three counts are the main font backed by the fallback, the fallback font by itself, and
    // the main font with nothing to fall back on.
    const int drawn = inked(withFallback, "fallback.png");
    const int reference = inked(fallbackAlone, "alone.png");
    const int missing = inked(Assets(), "missing.png");
    // The marks the fallback font itself draws, not the main font's box for a missing glyph.
    EXPECT_GT(drawn, 500);
    // The same glyphs at the same size should leave nearly the same ink, so 5 percent is allowed.
    EXPECT_NEAR(drawn, reference, reference * 0.05);
    // Also requires a clear difference from the run without a fallback. Otherwise a missing-glyph
    // box with a similar amount of ink could pass.
    EXPECT_GT(std::abs(drawn - missing), reference / 5);
}

TEST_F(RenderOffscreen, ADamagedFontFileGivesWayToTheNextCandidate) {
    Node& label = root.AddChild("Label");
    label.SetSize({600, 200});
    label.AddComponent<Text>("TEXTO", 96);
    {
        std::ofstream out(dir / "damaged.ttf", std::ios::binary);
        out << "OTTO: not a font at all";
    }
    RenderAssets assets = Assets();
    assets.findFont = [this](bool bold) {
        // The first candidate exists but holds no font, and the second is never created. The
        // usable fonts come last, so both failures have to be passed over to reach them.
        std::vector<std::filesystem::path> candidates = {dir / "damaged.ttf", dir / "missing.ttf"};
        for (const std::filesystem::path& real : TestFont(bold)) {
            candidates.push_back(real);
        }
        return candidates;
    };
    const auto file = dir / "fallback.png";
    ASSERT_TRUE(RenderToPng({&root}, assets, file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    Shot shot;
    shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    shot.box = Letterbox::Fit(720, 1280);
    auto white = [](Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    // White pixels show that the text was drawn from the remaining candidate in spite of the two
    // bad ones.
    EXPECT_GT(shot.Count({0, 0}, {600, 200}, white), 200);
    const auto named = [&](const std::string& name) {
        return std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
            return line.starts_with("[Render] Font file") && line.find(name) != std::string::npos;
        });
    };
    // One report for each bad file: a font that failed to open must not be logged again in the
    // same render.
    EXPECT_EQ(named("damaged.ttf"), 1);
    EXPECT_EQ(named("missing.ttf"), 1);
}

TEST_F(RenderOffscreen, ReportsAnUnwritableFile) {
    std::string error;
    std::ofstream(dir / "blocker") << "x";
    // The parent of this path is an ordinary file, so nothing can be created beneath it, whatever
    // the user's permissions.
    EXPECT_FALSE(RenderToPng({&root}, Assets(), dir / "blocker" / "shot.png", 720, 1280, &error));
    EXPECT_FALSE(error.empty());
    // A zero width is refused as well, through the same false return.
    EXPECT_FALSE(RenderToPng({&root}, Assets(), dir / "zero.png", 0, 10, &error));
}

TEST(RenderPictureSteps, SvgRastersGrowInSmallStepsSoScaleTweensReuseThem) {
    std::set<int> sizes;
    for (int n = 1; n <= 2000; ++n) {
        int step = PictureCache::StepUp(static_cast<float>(n));
        // A raster is never smaller than the drawn size, so it is not enlarged on screen.
        EXPECT_GE(step, n);
        // At most an eighth larger, plus one for rounding at small sizes: a drawn size of 100 may
        // use a raster of up to 113.
        EXPECT_LE(step, n * 1.125f + 1) << n;
        // Sizes 100 to 199 span nearly one doubling. The set keeps distinct steps, so its size is
        // the number of rasters a tween over that range would need.
        if (n >= 100 && n < 200) {
            sizes.insert(step);
        }
    }
    // One octave of drawn sizes needs no more than about eight rasters.
    EXPECT_LE(sizes.size(), 9u);
}

} // namespace
} // namespace Quenbrook
