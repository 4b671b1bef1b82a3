// The kernel's drawing calls on a graphic view: each one repeated for every
// clip rectangle, in view pixels moved by the rectangle's offset.
#include <memory>
#include <new>

#include "bgi/graphics.h"
#include "display/graphics_state.h"
#include "graphview/graph_view.h"

// The last argument turns clipping on. Kernel coordinates then count from the rectangle's top left
// corner, which is why each clip rectangle carries its own dx and dy.
void TGraphView::setClipViewport(const TPixelRect& r) { ::setviewport(r.left, r.top, r.right, r.bottom, 1); }

namespace {

// The sum is made in int and narrowed back to short. With dx at -40, view pixel 50 becomes
// viewport pixel 10.
inline short at(short v, short d) { return short(v + d); }

}  // namespace

// Only the centre is moved. Angles and radii do not depend on where the viewport starts, so they
// pass unchanged, here and in the other curved shapes.
void TGraphView::arc(short x, short y, short stangle, short endangle, short radius) {
    eachClipRect([&](const TClipRect& n) { ::arc(at(x, n.dx), at(y, n.dy), stangle, endangle, radius); });
}

void TGraphView::bar(short left, short top, short right, short bottom) {
    eachClipRect([&](const TClipRect& n) {
        ::bar(at(left, n.dx), at(top, n.dy), at(right, n.dx), at(bottom, n.dy));
    });
}

// The depth is a length and the topflag a switch, so neither gets an offset.
void TGraphView::bar3d(short left, short top, short right, short bottom, short depth, short topflag) {
    eachClipRect([&](const TClipRect& n) {
        ::bar3d(at(left, n.dx), at(top, n.dy), at(right, n.dx), at(bottom, n.dy), depth, topflag);
    });
}

void TGraphView::circle(short x, short y, short radius) {
    eachClipRect([&](const TClipRect& n) { ::circle(at(x, n.dx), at(y, n.dy), radius); });
}

// clearviewport works on the current viewport as a whole, so no offset is needed.
void TGraphView::clear() {
    eachClipRect([](const TClipRect&) { ::clearviewport(); });
}

// Shared by drawpoly and fillpoly, which differ only in the kernel call. The copy also widens the
// points from short to the int the kernel takes.
void TGraphView::drawPolygon(short numpoints, const short* points, void (*kernelCall)(int, const int*)) {
    // A negative count would give a bad array size, so it is taken as 0 for the copy; the kernel
    // still gets numpoints as passed. Three points need 6 of the 7 ints.
    const int count = numpoints > 0 ? numpoints : 0;
    // Without memory for the moved copy the polygon is not drawn.
    const std::unique_ptr<int[]> copy(new (std::nothrow) int[2 * count + 1]);
    if (copy == nullptr) return;
    // The copy is filled again from the original points for each rectangle, so offsets do not add
    // up.
    eachClipRect([&](const TClipRect& n) {
        for (int i = 0; i < count; ++i) {
            copy[2 * i] = at(points[2 * i], n.dx);
            copy[2 * i + 1] = at(points[2 * i + 1], n.dy);
        }
        kernelCall(numpoints, copy.get());
    });
}

void TGraphView::drawpoly(short numpoints, const short* points) { drawPolygon(numpoints, points, ::drawpoly); }

void TGraphView::fillpoly(short numpoints, const short* points) { drawPolygon(numpoints, points, ::fillpoly); }

void TGraphView::ellipse(short x, short y, short stangle, short endangle, short xradius, short yradius) {
    eachClipRect([&](const TClipRect& n) {
        ::ellipse(at(x, n.dx), at(y, n.dy), stangle, endangle, xradius, yradius);
    });
}

void TGraphView::fillellipse(short x, short y, short xradius, short yradius) {
    eachClipRect([&](const TClipRect& n) { ::fillellipse(at(x, n.dx), at(y, n.dy), xradius, yradius); });
}

void TGraphView::line(short x1, short y1, short x2, short y2) {
    eachClipRect([&](const TClipRect& n) { ::line(at(x1, n.dx), at(y1, n.dy), at(x2, n.dx), at(y2, n.dy)); });
}

void TGraphView::linerel(short ddx, short ddy) {
    eachClipRect([&](const TClipRect& n) {
        ::moveto(at(curX, n.dx), at(curY, n.dy));
        ::linerel(ddx, ddy);
    });
    // The view's own position moves once, after the loop. Moving it inside would start the line at
    // a different point in each rectangle.
    moverel(ddx, ddy);
}

// Each rectangle sets the kernel's position from curX and curY first, because the position left by
// the previous one was relative to another corner.
void TGraphView::lineto(short x, short y) {
    eachClipRect([&](const TClipRect& n) {
        ::moveto(at(curX, n.dx), at(curY, n.dy));
        ::lineto(at(x, n.dx), at(y, n.dy));
    });
    moveto(x, y);
}

void TGraphView::outtext(const char* text) {
    eachClipRect([&](const TClipRect& n) {
        ::moveto(at(curX, n.dx), at(curY, n.dy));
        ::outtext(text);
    });
    // Only left-justified horizontal text moves the position, as the
    // kernel's own outtext does.
    textsettingstype settings{};
    ::gettextsettings(&settings);
    // The width is added once, however many rectangles were drawn, so a following outtext
    // continues where this text ended. curY does not change.
    if (settings.horiz == LEFT_TEXT && settings.direction == HORIZ_DIR) curX = short(curX + ::textwidth(text));
}

void TGraphView::outtextxy(short x, short y, const char* text) {
    eachClipRect([&](const TClipRect& n) { ::outtextxy(at(x, n.dx), at(y, n.dy), text); });
}

void TGraphView::pieslice(short x, short y, short stangle, short endangle, short radius) {
    eachClipRect([&](const TClipRect& n) { ::pieslice(at(x, n.dx), at(y, n.dy), stangle, endangle, radius); });
}

void TGraphView::putpixel(short x, short y, short color) {
    eachClipRect([&](const TClipRect& n) { ::putpixel(at(x, n.dx), at(y, n.dy), color); });
}

// Both corners get the same offset, so the size is kept and the parts drawn through neighbouring
// rectangles join up.
void TGraphView::rectangle(short left, short top, short right, short bottom) {
    eachClipRect([&](const TClipRect& n) {
        ::rectangle(at(left, n.dx), at(top, n.dy), at(right, n.dx), at(bottom, n.dy));
    });
}

void TGraphView::sector(short x, short y, short stangle, short endangle, short xradius, short yradius) {
    eachClipRect([&](const TClipRect& n) {
        ::sector(at(x, n.dx), at(y, n.dy), stangle, endangle, xradius, yradius);
    });
}
