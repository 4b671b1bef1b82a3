// Where the frame goes in the window and how it is scaled.
#include "host/scale_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using host::PixelRect;
using host::ScaleMode;

// Width and height in pixels, for both windows and frames.
struct Size {
    int w, h;
};

// Every window shape: square, wide, tall, tiny, the first window, full
// screens, and the sizes users reported.
constexpr Size kDrawables[] = {{640, 480},   {1280, 960},  {1000, 900}, {1920, 1080}, {1600, 1200},
                               {2560, 1440}, {3840, 2160}, {321, 240},  {300, 700},   {1, 1},
                               {1279, 961},  {800, 600},   {1024, 768}, {5000, 400}};
// The frames are all 640 wide and differ in height. Only 640x480 is itself 4:3; the others need a
// different scale across than down.
constexpr Size kFrames[] = {{640, 480}, {640, 400}, {640, 350}, {640, 200}};

TEST(ScaleGeometry, ThePictureIsTheLargestCentred4To3RectangleThatFits) {
    for (const Size d : kDrawables) {
        for (const ScaleMode mode : {ScaleMode::Sharp, ScaleMode::Smooth}) {
            const PixelRect p = host::planScale(d.w, d.h, 640, 480, mode).picture;
            SCOPED_TRACE(testing::Message() << d.w << "x" << d.h);
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + p.w, d.w);
            EXPECT_LE(p.y + p.h, d.h);
            // 4:3 within a pixel, filling the window's width or height.
            EXPECT_LE(std::abs(p.w * 3 - p.h * 4), 4);
            // The picture touches the window on at least one axis: height limits it at 1920x1080,
            // width at 1000x900.
            EXPECT_TRUE(p.w == d.w || p.h == d.h);
            // The spare width less twice the left bar is 0 when the spare is even. An odd spare
            // pixel must go to one side, so a difference of 1 either way passes.
            EXPECT_LE(std::abs((d.w - p.w) - 2 * p.x), 1) << "centred across";
            EXPECT_LE(std::abs((d.h - p.h) - 2 * p.y), 1) << "centred down";
        }
    }
    // Height limits here: 1080 * 4 / 3 = 1440 wide, and (1920 - 1440) / 2 = 240 to the left. In
    // the next case width limits: 1000 * 3 / 4 = 750 high, with (900 - 750) / 2 = 75 above.
    EXPECT_EQ(host::planScale(1920, 1080, 640, 480, ScaleMode::Sharp).picture, (PixelRect{240, 0, 1440, 1080}));
    EXPECT_EQ(host::planScale(1000, 900, 640, 480, ScaleMode::Sharp).picture, (PixelRect{0, 75, 1000, 750}));
}

TEST(ScaleGeometry, SharpEnlargesByTheLargestWholeFactorsThatFitFirst) {
    for (const Size d : kDrawables) {
        for (const Size f : kFrames) {
            const auto plan = host::planScale(d.w, d.h, f.w, f.h, ScaleMode::Sharp);
            SCOPED_TRACE(testing::Message() << d.w << "x" << d.h << " frame " << f.w << "x" << f.h);
            const PixelRect& p = plan.picture;
            // The factors stay at 1 or more even when the picture is smaller than the frame, as in
            // the 1x1 window. The fit checks below are therefore skipped for an axis that is too
            // small.
            EXPECT_GE(plan.factorX, 1);
            EXPECT_GE(plan.factorY, 1);
            // No larger whole factor would fit, and (at least 1x) none is too large.
            if (p.w >= f.w) {
                // Together the two bounds fix the factor to the whole part of p.w / f.w. For a
                // 1440 wide picture and a 640 wide frame, 1280 fits and 1920 does not, so it is 2.
                EXPECT_LE(f.w * plan.factorX, p.w);
                EXPECT_GT(f.w * (plan.factorX + 1), p.w);
            }
            // Each axis has its own factor: a 640x200 frame in a 640x480 picture takes 1 across
            // but 2 down, as 400 fits and 600 does not.
            if (p.h >= f.h) {
                EXPECT_LE(f.h * plan.factorY, p.h);
                EXPECT_GT(f.h * (plan.factorY + 1), p.h);
            }
            // The second step is needed exactly when the whole factors miss the picture's size on
            // either axis.
            EXPECT_EQ(plan.intermediate, f.w * plan.factorX != p.w || f.h * plan.factorY != p.h);
            const auto smooth = host::planScale(d.w, d.h, f.w, f.h, ScaleMode::Smooth);
            EXPECT_FALSE(smooth.intermediate);
            EXPECT_EQ(smooth.picture, p);
        }
    }
    // 2.25: twice with the nearest pixel, then linearly by 1.125.
    const auto full = host::planScale(1920, 1080, 640, 480, ScaleMode::Sharp);
    EXPECT_EQ(full.factorX, 2);
    EXPECT_EQ(full.factorY, 2);
    EXPECT_TRUE(full.intermediate);
    // Exact multiples need no second step; a text frame is stretched to 4:3.
    EXPECT_FALSE(host::planScale(1280, 960, 640, 480, ScaleMode::Sharp).intermediate);
    // Across, 1280 / 640 is exactly 2. Down, 960 / 400 is 2.4, so factor 2 gives 800 of the 960
    // rows and the second step covers the rest.
    const auto text = host::planScale(1280, 960, 640, 400, ScaleMode::Sharp);
    EXPECT_EQ(text.factorX, 2);
    EXPECT_EQ(text.factorY, 2);
    EXPECT_TRUE(text.intermediate);
}

TEST(ScaleGeometry, FramePixelsAndDrawablePointsMapBothWays) {
    for (const Size d : kDrawables) {
        for (const Size f : kFrames) {
            const auto plan = host::planScale(d.w, d.h, f.w, f.h, ScaleMode::Sharp);
            // With fewer points than frame pixels, several pixels share a point and no round trip
            // can hold. The 5000x400 window is skipped too, its picture being only about 533 wide.
            if (plan.picture.w < f.w || plan.picture.h < f.h) continue;  // smaller than the frame
            SCOPED_TRACE(testing::Message() << d.w << "x" << d.h << " frame " << f.w << "x" << f.h);
            for (int fy : {0, 1, f.h / 2, f.h - 2, f.h - 1}) {
                for (int fx : {0, 1, 317, f.w - 1}) {
                    // The results start at -1, which is no frame pixel, so a call that writes
                    // nothing fails the comparison.
                    int x = 0, y = 0, bx = -1, by = -1;
                    host::frameToDrawable(plan, f.w, f.h, fx, fy, &x, &y);
                    host::drawableToFrame(plan, f.w, f.h, x, y, &bx, &by);
                    EXPECT_EQ(bx, fx);
                    EXPECT_EQ(by, fy);
                }
            }
            // The black bars clamp to the frame's edges.
            int fx = -1, fy = -1;
            // At 1920x1080 the picture starts at x = 240, so point 0 lies in the left bar and must
            // give column 0. The opposite corner, x = 1919, lies past the picture's last column,
            // 1679, and must give 639.
            host::drawableToFrame(plan, f.w, f.h, 0, 0, &fx, &fy);
            EXPECT_EQ(fx, 0);
            EXPECT_EQ(fy, 0);
            host::drawableToFrame(plan, f.w, f.h, d.w - 1, d.h - 1, &fx, &fy);
            EXPECT_EQ(fx, f.w - 1);
            EXPECT_EQ(fy, f.h - 1);
        }
    }
}

TEST(ScaleGeometry, TheScaleSettingIsSharpOrSmooth) {
    EXPECT_EQ(host::scaleModeFromName(""), ScaleMode::Sharp);
    EXPECT_EQ(host::scaleModeFromName("sharp"), ScaleMode::Sharp);
    EXPECT_EQ(host::scaleModeFromName("smooth"), ScaleMode::Smooth);
    // Names match by exact case, and an unknown one gives no value instead of falling back to a
    // mode.
    EXPECT_EQ(host::scaleModeFromName("Smooth"), std::nullopt);
    EXPECT_EQ(host::scaleModeFromName("blurry"), std::nullopt);
}

}  // namespace
