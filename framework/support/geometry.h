// Cell coordinates and rectangles (lower-right corner exclusive).
#pragma once
#include "framework/support/types.h"

class TPoint {
public:
    // Trivial, so that it can live in the event unions; {} zeroes it.
    short x, y;

    TPoint& operator+=(const TPoint& p) { x += p.x; y += p.y; return *this; }
    TPoint& operator-=(const TPoint& p) { x -= p.x; y -= p.y; return *this; }
    friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
    friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
    friend bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }
};

// Narrows explicitly, which a braced TPoint would refuse for int variables; values beyond a short
// do not survive.
inline TPoint makePoint(int x, int y) {
    TPoint p;
    p.x = short(x);
    p.y = short(y);
    return p;
}

// Spans a up to but not including b, so the width is b.x - a.x. The corners are not put in order:
// a rectangle with b before a is kept and counts as empty.
class TRect {
public:
    TPoint a, b;

    TRect() : a{0, 0}, b{0, 0} {}
    TRect(int ax, int ay, int bx, int by) { a.x = short(ax); a.y = short(ay); b.x = short(bx); b.y = short(by); }
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    void move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; }
    // Moves every side outwards, so the width changes by twice dx: 0..10 grown by 1 is -1..11.
    // Negative values shrink it, possibly until it is empty.
    void grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; }
    void intersect(const TRect& r);
    void Union(const TRect& r);
    // With x from 0 to 10, 9 is inside and 10 is not.
    Boolean contains(const TPoint& p) const {
        return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
    }
    Boolean isEmpty() const { return a.x >= b.x || a.y >= b.y; }
    friend bool operator==(const TRect& r1, const TRect& r2) { return r1.a == r2.a && r1.b == r2.b; }
    friend bool operator!=(const TRect& r1, const TRect& r2) { return !(r1 == r2); }
};
