// The demonstration's still pictures: a pie chart, a bar chart and a line
// of stroked-font text, each drawn afresh at every paint in the view's own
// pixels, so they follow the view's size and the cell height in force.
#pragma once
#include "graphview/graph_view.h"

class TPieChart : public TGraphView {
public:
    using TGraphView::TGraphView;
    void paint() override;
};

class TBarChart : public TGraphView {
public:
    using TGraphView::TGraphView;
    void paint() override;
};

class TTextTest : public TGraphView {
public:
    using TGraphView::TGraphView;
    void paint() override;
};

// The view's last pixel column and row (W and H) at the cell size in force.
TPixelRect viewPixelExtent(const TView& view);
