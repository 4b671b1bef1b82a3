// The framebuffer path's scaling: output rows of the picture computed
// straight from the frame, so any band of rows comes out the same as in a
// whole redraw and only changed rows need doing.  Sharp: the frame enlarged
// by whole factors with the nearest pixel, then to the final size by how
// much of each output pixel each enlarged pixel covers (one pixel blended
// per edge).  Smooth: linear filtering of the frame.
#pragma once
#include <cstdint>
#include <vector>

#include "host/scale_geometry.h"

namespace host {

class BandScaler {
public:
    // For a frame of frameW x frameH shown as `plan` says (smooth: factors 1).
    void prepare(const ScalePlan& plan, ScaleMode mode, int frameW, int frameH);

    // Picture rows [top, bottom), columns [left, right) (picture
    // coordinates; right -1: to the picture's edge) from `frame`, into `out`
    // (pixel (left, top) first, `pitch` pixels a row).
    void scaleRows(const uint32_t* frame, int top, int bottom, uint32_t* out, int pitch, int left = 0,
                   int right = -1) const;

    // The picture rows that frame rows [first, last] reach, filtering
    // included; the same for columns.
    void pictureRowsOf(int first, int last, int* top, int* bottom) const;
    void pictureColumnsOf(int first, int last, int* left, int* right) const;

private:
    struct Tap {
        int a = 0, b = 0;    // frame column or row of the two samples
        uint32_t w = 0;      // weight of b, 0..256
    };
    // Sharp (by coverage of the picture enlarged by `factor`), or smooth
    // (linear from the frame itself) when `factor` is 0.
    static std::vector<Tap> taps(int outSize, int frameSize, int factor);
    static std::vector<Tap> linearTaps(int outSize, int frameSize);
    static void reach(const std::vector<Tap>& taps, int first, int last, int* begin, int* end);

    std::vector<Tap> columns_, rows_;
    int frameW_ = 0, frameH_ = 0;
    bool unblendedColumns_ = false;  // a whole factor across: plain copies
};

}  // namespace host
