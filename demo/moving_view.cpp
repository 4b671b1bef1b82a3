/*
 * Animates one circle by erasing and redrawing it, keeping its centre and radius in the object
 * between passes.
 */
#include "demo/moving_view.h"

#include <algorithm>

#include "bgi/graphics.h"
#include "demo/chart_views.h"
#include "demo/demo_app.h"
#include "demo/program.h"

TMovingView::TMovingView(const TRect& bounds) : TGraphView(bounds) { centre(); }

TMovingView::~TMovingView() {
    // Gone already while the application itself is taken apart.
    if (demoApp != nullptr) demoApp->removeAnimated(this);
}

void TMovingView::centre() {
    const TPixelRect p = viewPixelExtent(*this);
    centreX = short(p.right / 2);
    centreY = short(p.bottom / 2);
    maxRadius = std::max(centreX, centreY);
}

void TMovingView::paint() { clear(); }

void TMovingView::step() {
    if (beginPaint() != 1) return;
    // Erase before centre() runs: after a resize the new centre would miss the old circle.
    setcolor(0);
    circle(centreX, centreY, radius);
    centre();
    // With maxRadius 70, 64 becomes 68, then 72 is too large and gives 0.
    radius = radius + 4 <= maxRadius ? short(radius + 4) : short(0);
    setcolor(14);
    circle(centreX, centreY, radius);
    endPaint();
}
