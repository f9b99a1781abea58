/*
 * Checks how a portrait 720 x 1280 canvas is scaled and centred on outputs of other shapes.
 * Letterbox::Fit turns an output size into a scale and two offsets, and the tests push points
 * through the mappings between canvas, pixel, window and normalized coordinates. The canvas size
 * is written into the expected numbers, so changing it means changing them too.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

struct OutputCase {
    int w, h;
    float scale, offsetX, offsetY;
};

class RenderLetterbox : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RenderLetterbox, FitsTheCanvasCentredAndMapsBothWays) {
    const OutputCase& c = GetParam();
    Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_NEAR(box.scale, c.scale, 1e-4f);
    EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3f);
    EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3f);

    // The canvas centre is the output centre; the top-left canvas corner is the top-left of the
    // letterboxed area, because pixel y grows downwards while canvas y grows upwards.
    Vec2 centre = box.CanvasToPixel({0, 0});
    EXPECT_NEAR(centre.x, c.w * 0.5f, 1e-3f);
    EXPECT_NEAR(centre.y, c.h * 0.5f, 1e-3f);
    Vec2 topLeft = box.CanvasToPixel({-360, 640});
    EXPECT_NEAR(topLeft.x, c.offsetX, 1e-3f);
    EXPECT_NEAR(topLeft.y, c.offsetY, 1e-3f);
    Vec2 bottomRight = box.CanvasToPixel({360, -640});
    EXPECT_NEAR(bottomRight.x, c.w - c.offsetX, 1e-2f);
    EXPECT_NEAR(bottomRight.y, c.h - c.offsetY, 1e-2f);

    // A round trip must return the starting point; the uneven and near-edge points would expose a
    // lost y flip or an offset undone in the wrong order.
    for (Vec2 p : {Vec2{0, 0}, Vec2{-360, 640}, Vec2{123.5f, -77.25f}, Vec2{359, -639}}) {
        Vec2 back = box.PixelToCanvas(box.CanvasToPixel(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    Vec2 viaAffine = box.CanvasToPixelTransform().Apply({100, 200});
    EXPECT_EQ(viaAffine, box.CanvasToPixel({100, 200}));
}

// The smaller of width / 720 and height / 1280 sets the scale. At 1920 x 1080 that is 0.84375, so
// the canvas is 607.5 pixels wide with a 656.25 pixel bar on either side.
INSTANTIATE_TEST_SUITE_P(
    RenderOutputs, RenderLetterbox,
    ::testing::Values(OutputCase{720, 1280, 1.0f, 0, 0}, OutputCase{1440, 2560, 2.0f, 0, 0},
                      OutputCase{1920, 1080, 1080 / 1280.0f, (1920 - 720 * 1080 / 1280.0f) / 2, 0},
                      OutputCase{801, 999, 999 / 1280.0f, (801 - 720 * 999 / 1280.0f) / 2, 0},
                      OutputCase{700, 2000, 700 / 720.0f, 0, (2000 - 1280 * 700 / 720.0f) / 2}));

TEST(RenderLetterboxInput, WindowPointsScaleToDrawablePixelsBeforeMapping) {
    // A HiDPI window: 400 x 600 window units over an 800 x 1200 drawable.
    Letterbox box = Letterbox::Fit(800, 1200);
    Vec2 centre = box.WindowToCanvas({200, 300}, 400, 600);
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    // Height limits this fit (scale 0.9375), so offsetY is 0 and window y 0 is the canvas top.
    Vec2 topOfCanvas = box.WindowToCanvas({200, box.offsetY / 2}, 400, 600);
    EXPECT_NEAR(topOfCanvas.y, 640, 1e-2f);
    Vec2 touch = box.NormalizedToCanvas({0.5f, 0.5f});
    EXPECT_NEAR(touch.x, 0, 1e-3f);
    EXPECT_NEAR(touch.y, 0, 1e-3f);
    // A point in the side bar lies outside the canvas.
    Letterbox wide = Letterbox::Fit(1920, 1080);
    // Pixel 10 maps to x of about -1126: points in the bars are not clamped to the canvas.
    EXPECT_LT(wide.WindowToCanvas({10, 540}, 1920, 1080).x, -360);
}

TEST(RenderLetterboxInput, AnEmptyOutputDoesNotDivideByZero) {
    Letterbox box = Letterbox::Fit(0, 0);
    EXPECT_EQ(box.scale, 0);
    // Scale 0 has no inverse, so the mapping must answer with the origin rather than infinity or
    // NaN.
    EXPECT_EQ(box.PixelToCanvas({5, 5}), (Vec2{0, 0}));
    EXPECT_EQ(box.WindowToCanvas({5, 5}, 0, 0), (Vec2{0, 0}));
}

} // namespace
} // namespace Quenbrook
