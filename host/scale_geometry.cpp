/*
 * Works out where a 4:3 picture lies in the drawable, and converts points between drawable and
 * frame. planScale() makes the plan that both conversions rely on, so they must be given the same
 * frame size as it was.
 */
#include "host/scale_geometry.h"

#include <algorithm>
#include <cstdint>

namespace host {

std::optional<ScaleMode> scaleModeFromName(std::string_view name) {
    if (name.empty() || name == "sharp") return ScaleMode::Sharp;
    if (name == "smooth") return ScaleMode::Smooth;
    return std::nullopt;
}

ScalePlan planScale(int drawableW, int drawableH, int frameW, int frameH, ScaleMode mode) {
    ScalePlan plan;
    drawableW = std::max(drawableW, 1);
    drawableH = std::max(drawableH, 1);
    // The largest 4:3 picture that fits: full height in a wide drawable,
    // full width in a tall one.
    int w = drawableW, h = drawableH;
    // 1920x1080 compares 5760 with 4320, so it is wide: w = 1440, with bars of 240 on each side.
    if (int64_t(drawableW) * 3 >= int64_t(drawableH) * 4) w = std::max(1, drawableH * 4 / 3);
    else h = std::max(1, drawableW * 3 / 4);
    plan.picture = {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
    if (mode == ScaleMode::Sharp && frameW > 0 && frameH > 0) {
        // Whole factors round down: 1440x1080 from 640x480 gives 2 and 2, and 1280 is not 1440, so
        // an intermediate is needed. A frame larger than the picture keeps factor 1.
        plan.factorX = std::max(1, w / frameW);
        plan.factorY = std::max(1, h / frameH);
        plan.intermediate = frameW * plan.factorX != w || frameH * plan.factorY != h;
    }
    return plan;
}

void drawableToFrame(const ScalePlan& plan, int frameW, int frameH, int x, int y, int* fx, int* fy) {
    // By the drawable pixel's centre; the bars around the picture clamp.
    const PixelRect& p = plan.picture;
    // Doubled coordinates keep the half-pixel centre in whole numbers.
    const int64_t cx = 2 * (int64_t(x) - p.x) + 1, cy = 2 * (int64_t(y) - p.y) + 1;
    *fx = cx < 0 ? 0 : int(std::min<int64_t>(cx * frameW / (2 * int64_t(p.w)), frameW - 1));
    *fy = cy < 0 ? 0 : int(std::min<int64_t>(cy * frameH / (2 * int64_t(p.h)), frameH - 1));
}

void frameToDrawable(const ScalePlan& plan, int frameW, int frameH, int fx, int fy, int* x, int* y) {
    const PixelRect& p = plan.picture;
    *x = p.x + int((2 * int64_t(fx) + 1) * p.w / (2 * int64_t(frameW)));
    *y = p.y + int((2 * int64_t(fy) + 1) * p.h / (2 * int64_t(frameH)));
}

}  // namespace host
