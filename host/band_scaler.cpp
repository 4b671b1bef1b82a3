#include "host/band_scaler.h"

#include <algorithm>

namespace host {
namespace {

// a x (256 - w) + b x w for each channel of 0x00RRGGBB.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    if (w == 0 || a == b) return a;
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const uint32_t g = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return rb | g;
}

}  // namespace

// Output pixel i covers [i, i + 1) x size / out of the intermediate picture
// (frame x factor; its pixel j is frame pixel j / factor) and takes the
// colours by how much of it each intermediate pixel covers.  Enlarged, it
// lies over at most two: one pixel blended per edge, the rest sharp.
// Reduced (a window smaller than the frame), the two nearest the centre.
std::vector<BandScaler::Tap> BandScaler::taps(int outSize, int frameSize, int factor) {
    if (factor == 0) return linearTaps(outSize, frameSize);
    const int64_t size = int64_t(frameSize) * factor;
    std::vector<Tap> result(size_t(std::max(outSize, 0)));
    for (int i = 0; i < outSize; ++i) {
        // In units of 1 / outSize intermediate pixels, exactly.
        const int64_t start = int64_t(i) * size, end = int64_t(i + 1) * size;
        int64_t k = start / outSize;
        Tap t;
        if (end - start > outSize) {  // reduced: the pixel under the centre and the next
            k = (start + end) / 2 / outSize;
        }
        const int64_t boundary = (k + 1) * outSize;  // where pixel k ends
        t.a = int(std::min<int64_t>(k, size - 1) / factor);
        t.b = int(std::min<int64_t>(k + 1, size - 1) / factor);
        if (end > boundary && end - start <= outSize)
            t.w = uint32_t(((end - boundary) * 256 + (end - start) / 2) / (end - start));
        if (t.a == t.b || t.w == 0) {
            t.b = t.a;
            t.w = 0;
        }
        result[size_t(i)] = t;
    }
    return result;
}

// Smooth: sampled at (i + 0.5) x frame / out - 0.5, linearly between the
// two frame pixels around it, as a linear texture filter does.
std::vector<BandScaler::Tap> BandScaler::linearTaps(int outSize, int frameSize) {
    std::vector<Tap> result(size_t(std::max(outSize, 0)));
    for (int i = 0; i < outSize; ++i) {
        const int64_t twice = (2 * int64_t(i) + 1) * frameSize - outSize;  // 2 x out x position
        const int64_t scaled = std::clamp<int64_t>(twice * 128 / outSize, 0, int64_t(frameSize - 1) * 256);
        Tap t{int(scaled / 256), std::min(int(scaled / 256) + 1, frameSize - 1), uint32_t(scaled % 256)};
        if (t.a == t.b || t.w == 0) {
            t.b = t.a;
            t.w = 0;
        }
        result[size_t(i)] = t;
    }
    return result;
}

void BandScaler::prepare(const ScalePlan& plan, ScaleMode mode, int frameW, int frameH) {
    const bool sharp = mode == ScaleMode::Sharp;
    columns_ = taps(plan.picture.w, frameW, sharp ? plan.factorX : 0);
    rows_ = taps(plan.picture.h, frameH, sharp ? plan.factorY : 0);
    frameW_ = frameW;
    frameH_ = frameH;
    unblendedColumns_ = std::all_of(columns_.begin(), columns_.end(), [](const Tap& t) { return t.w == 0; });
}

void BandScaler::scaleRows(const uint32_t* frame, int top, int bottom, uint32_t* out, int pitch, int left,
                           int right) const {
    const int width = int(columns_.size());
    left = std::max(left, 0);
    right = right < 0 ? width : std::min(right, width);
    top = std::max(top, 0);
    bottom = std::min(bottom, int(rows_.size()));
    const int n = right - left;
    if (n <= 0) return;
    const Tap* cols = columns_.data() + left;
    for (int y = top; y < bottom; ++y) {
        const Tap& r = rows_[size_t(y)];
        uint32_t* o = out + size_t(y - top) * size_t(pitch);
        if (y > top) {
            // Rows of one enlarged frame row come out alike: copy.
            const Tap& above = rows_[size_t(y - 1)];
            if (above.a == r.a && above.b == r.b && above.w == r.w) {
                std::copy(o - pitch, o - pitch + n, o);
                continue;
            }
        }
        const uint32_t* a = frame + size_t(r.a) * size_t(frameW_);
        const uint32_t* b = frame + size_t(r.b) * size_t(frameW_);
        if (r.w == 0 && unblendedColumns_) {
            for (int x = 0; x < n; ++x) o[x] = a[cols[x].a];
            continue;
        }
        for (int x = 0; x < n; ++x) {
            const Tap& c = cols[x];
            const uint32_t upper = blend(a[c.a], a[c.b], c.w);
            o[x] = r.w == 0 ? upper : blend(upper, blend(b[c.a], b[c.b], c.w), r.w);
        }
    }
}

// Taps are monotonic: from the first output pixel touching `first` to the
// last touching `last`.
void BandScaler::reach(const std::vector<Tap>& taps, int first, int last, int* begin, int* end) {
    const int n = int(taps.size());
    int t = 0;
    while (t < n && std::max(taps[size_t(t)].a, taps[size_t(t)].b) < first) ++t;
    int b = n;
    while (b > t && std::min(taps[size_t(b - 1)].a, taps[size_t(b - 1)].b) > last) --b;
    *begin = t;
    *end = b;
}

void BandScaler::pictureRowsOf(int first, int last, int* top, int* bottom) const {
    reach(rows_, first, last, top, bottom);
}

void BandScaler::pictureColumnsOf(int first, int last, int* left, int* right) const {
    reach(columns_, first, last, left, right);
}

}  // namespace host
