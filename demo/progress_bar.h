// TProgressBar: a one-line bar showing how far an operation has gone, as
// cells in text mode and as two filled rectangles on the graphics screen.
#pragma once
#include <cstdint>

#include "graphview/graph_view.h"

class TProgressBar : public TGraphView {
public:
    // `total` means 100 % and must not be 0; the bar must be at least one
    // cell wide.
    TProgressBar(const TRect& bounds, unsigned long total, char fillChar);

    void draw() override;
    void paint() override;
    TPalette& getPalette() const override;
    // Redraws on every call, also with the value it already has; the
    // caller keeps `value` at most `total`.
    virtual void setValue(unsigned long value);
    // Percentage and filled cells from `current`; untouched while the
    // rounded percentage stays.
    void update();

    char fillChar;
    uint32_t total;
    uint32_t current = 0;
    uint16_t percent = 0;
    uint16_t filledCells = 0;
    int16_t textPos;  // column of the three-digit number in text mode
    double percentPerCell;
};
