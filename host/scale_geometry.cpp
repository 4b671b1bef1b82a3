#include "host/scale_geometry.h"

#include <algorithm>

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
    // The largest 4:3 picture that fits.
    int w = std::min(drawableW, drawableH * 4 / 3);
    int h = std::min(drawableH, w * 3 / 4);
    w = std::max(w, 1);
    h = std::max(h, 1);
    plan.picture = {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
    if (mode == ScaleMode::Sharp && frameW > 0 && frameH > 0) {
        plan.factorX = std::max(1, w / frameW);
        plan.factorY = std::max(1, h / frameH);
        plan.intermediate = frameW * plan.factorX != w || frameH * plan.factorY != h;
    }
    return plan;
}

void drawableToFrame(const ScalePlan& plan, int frameW, int frameH, int x, int y, int* fx, int* fy) {
    const PixelRect& p = plan.picture;
    *fx = std::clamp(int((int64_t(x) - p.x) * frameW / p.w), 0, frameW - 1);
    *fy = std::clamp(int((int64_t(y) - p.y) * frameH / p.h), 0, frameH - 1);
    if (x < p.x) *fx = 0;
    if (y < p.y) *fy = 0;
}

void frameToDrawable(const ScalePlan& plan, int frameW, int frameH, int fx, int fy, int* x, int* y) {
    const PixelRect& p = plan.picture;
    *x = p.x + int((2 * int64_t(fx) + 1) * p.w / (2 * int64_t(frameW)));
    *y = p.y + int((2 * int64_t(fy) + 1) * p.h / (2 * int64_t(frameH)));
}

PixelRect drawableRowsOf(const ScalePlan& plan, int frameH, int first, int last) {
    const PixelRect& p = plan.picture;
    const int top = std::max(p.y, p.y + int(int64_t(first) * p.h / frameH) - 1);
    const int bottom = std::min(p.y + p.h, p.y + int((int64_t(last) + 1) * p.h / frameH + 1) + 1);
    return {p.x, top, p.w, std::max(0, bottom - top)};
}

}  // namespace host
