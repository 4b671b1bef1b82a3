// Areas as lists of horizontal spans, clipped as they are added, and
// painted with one register set-up per colour.
#pragma once
#include <cstdint>
#include <vector>

#include "bgi/kernel_state.h"

namespace bgi {

struct Span {
    int y, x0, x1;  // screen pixels x0..x1 of row y
};

class SpanList {
public:
    explicit SpanList(const Rect& clip) : clip_(clip), spans_(&own_) {}
    // Keeps its spans in `storage` (emptied first), so that a caller that
    // draws often allocates nothing once the storage has grown.
    SpanList(const Rect& clip, std::vector<Span>& storage) : clip_(clip), spans_(&storage) { storage.clear(); }
    SpanList(const SpanList&) = delete;
    SpanList& operator=(const SpanList&) = delete;
    void add(int y, int x0, int x1);
    const std::vector<Span>& spans() const { return *spans_; }
    const Rect& clip() const { return clip_; }

private:
    Rect clip_;
    std::vector<Span> own_;
    std::vector<Span>* spans_;
};

void paintSolid(const SpanList& area, int colour);
// Pattern 1-bits in `colour`, 0-bits in `background`.
void paintPattern(const SpanList& area, const uint8_t* pattern, int colour, int background);
// With the current fill style and colour.
void paintFill(const SpanList& area);

}  // namespace bgi
