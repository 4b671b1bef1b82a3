// The kernel's drawing calls on a graphic view, in view pixels moved by the
// offset of the viewport they are drawn in.
#include <memory>
#include <new>

#include "bgi/graphics.h"
#include "bgi/kernel_state.h"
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

void TGraphView::arc(short x, short y, short stangle, short endangle, short radius) {
    throughClipList([&](const TClipRect& n) { ::arc(at(x, n.dx), at(y, n.dy), stangle, endangle, radius); });
}

void TGraphView::bar(short left, short top, short right, short bottom) {
    throughClipList([&](const TClipRect& n) {
        ::bar(at(left, n.dx), at(top, n.dy), at(right, n.dx), at(bottom, n.dy));
    });
}

void TGraphView::bar3d(short left, short top, short right, short bottom, short depth, short topflag) {
    throughClipList([&](const TClipRect& n) {
        ::bar3d(at(left, n.dx), at(top, n.dy), at(right, n.dx), at(bottom, n.dy), depth, topflag);
    });
}

void TGraphView::circle(short x, short y, short radius) {
    throughClipList([&](const TClipRect& n) { ::circle(at(x, n.dx), at(y, n.dy), radius); });
}

void TGraphView::clear() {
    throughClipList([](const TClipRect&) { ::clearviewport(); });
}

void TGraphView::drawPolygon(short numpoints, const short* points, void (*kernelCall)(int, const int*),
                             bool byRectangles) {
    const int count = numpoints > 0 ? numpoints : 0;
    // Without memory for the moved copy the polygon is not drawn.
    const std::unique_ptr<int[]> copy(new (std::nothrow) int[2 * count + 1]);
    if (copy == nullptr) return;
    auto draw = [&](const TClipRect& n) {
        for (int i = 0; i < count; ++i) {
            copy[2 * i] = at(points[2 * i], n.dx);
            copy[2 * i + 1] = at(points[2 * i + 1], n.dy);
        }
        kernelCall(numpoints, copy.get());
    };
    if (byRectangles) eachClipRect(draw);
    else throughClipList(draw);
}

// Sides that meet write their shared pixel once when nothing is written
// between them, which in XOR mode keeps it, and twice otherwise, which
// takes it out; what lies between them depends on the rectangle the sides
// are clipped to, so an XOR outline is drawn per rectangle as it always was.
void TGraphView::drawpoly(short numpoints, const short* points) {
    drawPolygon(numpoints, points, ::drawpoly, bgi::kernel().writeMode == XOR_PUT);
}

void TGraphView::fillpoly(short numpoints, const short* points) { drawPolygon(numpoints, points, ::fillpoly); }

void TGraphView::ellipse(short x, short y, short stangle, short endangle, short xradius, short yradius) {
    throughClipList([&](const TClipRect& n) {
        ::ellipse(at(x, n.dx), at(y, n.dy), stangle, endangle, xradius, yradius);
    });
}

void TGraphView::fillellipse(short x, short y, short xradius, short yradius) {
    throughClipList([&](const TClipRect& n) { ::fillellipse(at(x, n.dx), at(y, n.dy), xradius, yradius); });
}

void TGraphView::line(short x1, short y1, short x2, short y2) {
    throughClipList([&](const TClipRect& n) { ::line(at(x1, n.dx), at(y1, n.dy), at(x2, n.dx), at(y2, n.dy)); });
}

void TGraphView::linerel(short ddx, short ddy) {
    throughClipList([&](const TClipRect& n) {
        ::moveto(at(curX, n.dx), at(curY, n.dy));
        ::linerel(ddx, ddy);
    });
    moverel(ddx, ddy);
}

void TGraphView::lineto(short x, short y) {
    throughClipList([&](const TClipRect& n) {
        ::moveto(at(curX, n.dx), at(curY, n.dy));
        ::lineto(at(x, n.dx), at(y, n.dy));
    });
    moveto(x, y);
}

void TGraphView::outtext(const char* text) {
    throughClipList([&](const TClipRect& n) {
        ::moveto(at(curX, n.dx), at(curY, n.dy));
        ::outtext(text);
    });
    // Only left-justified horizontal text moves the position, as the
    // kernel's own outtext does.
    textsettingstype settings{};
    ::gettextsettings(&settings);
    if (settings.horiz == LEFT_TEXT && settings.direction == HORIZ_DIR) curX = short(curX + ::textwidth(text));
}

void TGraphView::outtextxy(short x, short y, const char* text) {
    throughClipList([&](const TClipRect& n) { ::outtextxy(at(x, n.dx), at(y, n.dy), text); });
}

void TGraphView::pieslice(short x, short y, short stangle, short endangle, short radius) {
    throughClipList([&](const TClipRect& n) { ::pieslice(at(x, n.dx), at(y, n.dy), stangle, endangle, radius); });
}

// Only the rectangle holding the pixel can show it.
void TGraphView::putpixel(short x, short y, short color) {
    for (TClipRect* n = clipList; n != nullptr; n = n->next) {
        const int px = at(x, n->dx), py = at(y, n->dy);
        if (px < 0 || py < 0 || px > n->rect.right - n->rect.left || py > n->rect.bottom - n->rect.top) continue;
        setClipViewport(n->rect);
        const bool hide = pointerNear(n->rect);
        if (hide) THWMouse::hide();
        ::putpixel(px, py, color);
        if (hide) THWMouse::show();
        return;
    }
}

void TGraphView::rectangle(short left, short top, short right, short bottom) {
    throughClipList([&](const TClipRect& n) {
        ::rectangle(at(left, n.dx), at(top, n.dy), at(right, n.dx), at(bottom, n.dy));
    });
}

void TGraphView::sector(short x, short y, short stangle, short endangle, short xradius, short yradius) {
    throughClipList([&](const TClipRect& n) {
        ::sector(at(x, n.dx), at(y, n.dy), stangle, endangle, xradius, yradius);
    });
}
