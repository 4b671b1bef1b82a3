// The framebuffer path's scaling: exact at whole factors, each edge blended
// over at most one pixel otherwise, and any band the same as a whole redraw.
#include "host/band_scaler.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using host::ScaleMode;

// A 640 x H frame of 16 colours in stripes and single pixels.
std::vector<uint32_t> testFrame(int h) {
    static const uint32_t colours[] = {0x000000, 0x0000AA, 0x00AA00, 0xAA5500, 0xFFFFFF, 0x55FF55};
    std::vector<uint32_t> f(size_t(640) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 640; ++x) f[size_t(y) * 640 + size_t(x)] = colours[(x / 3 + y / 5 + (x * y) % 7) % 6];
    return f;
}

struct Picture {
    host::ScalePlan plan;
    host::BandScaler scaler;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, int frameH, ScaleMode mode) {
        plan = host::planScale(w, h, 640, frameH, mode);
        scaler.prepare(plan, mode, 640, frameH);
        pixels.assign(size_t(plan.picture.w) * size_t(plan.picture.h), 0xDEADBEEF);
    }
    void rows(const std::vector<uint32_t>& frame, int top, int bottom, int left = 0, int right = -1) {
        scaler.scaleRows(frame.data(), top, bottom,
                         pixels.data() + size_t(top) * size_t(plan.picture.w) + size_t(left), plan.picture.w,
                         left, right);
    }
};

TEST(BandScaler, WholeFactorsCopyEachFramePixelIntoItsBlock) {
    const auto frame = testFrame(480);
    Picture p(1280, 960, 480, ScaleMode::Sharp);
    p.rows(frame, 0, 960);
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 1280; x += 3)
            ASSERT_EQ(p.pixels[size_t(y) * 1280 + size_t(x)], frame[size_t(y / 2) * 640 + size_t(x / 2)])
                << x << "," << y;
}

// Sharp at 2.25 (full screen at 1920x1080): between two frame pixels of
// different colour at most one picture pixel is a blend, across and down.
TEST(BandScaler, SharpBlendsAnEdgeOverAtMostOnePixel) {
    const uint32_t on = 0xFFFFFF, off = 0x0000AA;
    for (const bool across : {true, false}) {
        std::vector<uint32_t> frame(size_t(640) * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) frame[size_t(y) * 640 + size_t(x)] = ((across ? x : y) / 2) % 2 ? on : off;
        for (const ScaleMode mode : {ScaleMode::Sharp, ScaleMode::Smooth}) {
            SCOPED_TRACE(testing::Message() << (across ? "across" : "down") << (mode == ScaleMode::Sharp ? " sharp" : " smooth"));
            Picture p(1920, 1080, 480, mode);
            p.rows(frame, 0, p.plan.picture.h);
            const int w = p.plan.picture.w, h = p.plan.picture.h;
            int longest = 0, run = 0;
            for (int i = 0; i < (across ? w : h); ++i) {
                const uint32_t c = across ? p.pixels[size_t(i)] : p.pixels[size_t(i) * size_t(w)];
                run = (c == on || c == off) ? 0 : run + 1;
                longest = std::max(longest, run);
            }
            if (mode == ScaleMode::Sharp) EXPECT_EQ(longest, 1) << "blended pixels in a row";
            else EXPECT_GE(longest, 2) << "smooth filters the frame itself";
        }
    }
}

// What a changed rectangle of the frame needs redoing is an area that,
// redone alone, gives the picture a whole redraw gives.
TEST(BandScaler, ABandRedoneAloneMatchesAWholeRedraw) {
    struct Case {
        int w, h, frameH;
        ScaleMode mode;
    };
    const Case cases[] = {{1920, 1080, 480, ScaleMode::Sharp}, {1000, 900, 480, ScaleMode::Sharp},
                          {1280, 960, 400, ScaleMode::Sharp},  {1600, 1200, 350, ScaleMode::Sharp},
                          {1000, 900, 480, ScaleMode::Smooth}, {700, 500, 200, ScaleMode::Smooth},
                          {500, 400, 480, ScaleMode::Sharp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " frame 640x" << c.frameH);
        auto frame = testFrame(c.frameH);
        Picture p(c.w, c.h, c.frameH, c.mode);
        p.rows(frame, 0, p.plan.picture.h);
        // A rectangle of the frame changes; only the area it reaches is redone.
        const int first = c.frameH / 3, last = first + 11, from = 201, to = 263;
        for (int y = first; y <= last; ++y)
            for (int x = from; x <= to; ++x) frame[size_t(y) * 640 + size_t(x)] ^= 0xFFFFFF;
        int top = 0, bottom = 0, left = 0, right = 0;
        p.scaler.pictureRowsOf(first, last, &top, &bottom);
        p.scaler.pictureColumnsOf(from, to, &left, &right);
        EXPECT_LT(bottom - top, (last - first + 4) * p.plan.picture.h / c.frameH + 3) << "a band, not the picture";
        EXPECT_LT(right - left, (to - from + 4) * p.plan.picture.w / 640 + 3) << "the columns, not the row";
        p.rows(frame, top, bottom, left, right);
        Picture whole(c.w, c.h, c.frameH, c.mode);
        whole.rows(frame, 0, whole.plan.picture.h);
        EXPECT_TRUE(p.pixels == whole.pixels);
    }
}

}  // namespace
