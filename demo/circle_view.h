// Concentric discs, drawn once and then kept as an image block: a later
// paint at the same pixel size only puts the picture back, wherever the
// window has moved.
#pragma once
#include <cstdint>

#include "graphview/graph_view.h"

class TCircleView : public TGraphView {
public:
    explicit TCircleView(const TRect& bounds);
    ~TCircleView() override;

    void paint() override;

    short cached = 0;            // 1 when cache holds a picture of the view
    uint8_t* cache = nullptr;    // the picture; null when none
    TPixelRect cacheRect;        // the view's pixel extent when it was taken

private:
    void drawDiscs(const TPixelRect& p);
    void takePicture(const TPixelRect& p);
};
