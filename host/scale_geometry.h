// Where the frame goes in the window's drawable, and how it is scaled: a
// 4:3 picture as large as fits, centred, with black bars around it.
// Sharp scaling first enlarges the frame by whole factors with the nearest
// pixel (an intermediate picture), then filters that linearly to the final
// size, so an edge blends over at most one screen pixel; smooth scaling
// filters the frame linearly to the final size at once.
#pragma once
#include <optional>
#include <string_view>

namespace host {

enum class ScaleMode { Sharp, Smooth };

// LUMORA_SCALE: "sharp" (also when unset or empty) or "smooth"; anything
// else is nothing, for the caller to report.
std::optional<ScaleMode> scaleModeFromName(std::string_view name);

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct ScalePlan {
    PixelRect picture;           // in the drawable
    int factorX = 1, factorY = 1;  // of the intermediate picture (sharp)
    // The intermediate picture is frame size x factors; it is needed when
    // sharp and it is not already the picture's size.
    bool intermediate = false;
};

ScalePlan planScale(int drawableW, int drawableH, int frameW, int frameH, ScaleMode mode);

// The frame pixel under drawable point (x, y), clamped to the frame.
void drawableToFrame(const ScalePlan& plan, int frameW, int frameH, int x, int y, int* fx, int* fy);

// The drawable point at the centre of frame pixel (fx, fy); it maps back
// to that pixel.
void frameToDrawable(const ScalePlan& plan, int frameW, int frameH, int fx, int fy, int* x, int* y);

}  // namespace host
