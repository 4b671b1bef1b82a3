// The frame's lines.  Each cell of a row gets a mask of the directions its
// line leaves in: from the window's border and from the single-line border
// round every visible ofFramed subview of the window.  frameChars turns the
// mask into the box character, so lines that meet or cross join up.
#include <algorithm>

#include "framework/views/frame.h"
#include "framework/views/group.h"

namespace {

constexpr uchar lineUp = 0x01, lineRight = 0x02, lineDown = 0x04, lineLeft = 0x08;
// Marks a cell of the outer border when that border is double.
constexpr uchar doubleBorder = 0x10;

// The frame's row being built: one mask per cell, `width` x `height` the
// frame's size and `y` the row.
struct RowMasks {
    uchar cell[maxViewWidth] = {};
    int width, height, y;

    // A line leaving the frame has nothing to join there.
    void put(int x, uchar dirs, uchar style) {
        if (x < 0 || x >= width || x >= maxViewWidth) return;
        if (x == 0) dirs &= uchar(~lineLeft);
        if (x == width - 1) dirs &= uchar(~lineRight);
        if (y == 0) dirs &= uchar(~lineUp);
        if (y == height - 1) dirs &= uchar(~lineDown);
        cell[x] |= uchar(dirs | style);
    }

    // This row's part of the border whose corners are the cells (l, t) and
    // (r, b).
    void addBorder(int l, int t, int r, int b, uchar style) {
        if (y < t || y > b) return;
        if (y != t && y != b) {
            put(l, lineUp | lineDown, style);
            put(r, lineUp | lineDown, style);
            return;
        }
        const uchar sides = uchar((y == t ? lineDown : 0) | (y == b ? lineUp : 0));
        for (int x = std::max(l, 0); x <= std::min(r, width - 1); ++x) {
            uchar dirs = uchar((x > l ? lineLeft : 0) | (x < r ? lineRight : 0));
            if (x == l || x == r) dirs |= sides;
            put(x, dirs, style);
        }
    }
};

}  // namespace

// Indexed by the mask: single lines at 0-15, the double outer border at
// 16-31, where lines of framed subviews join it single.
char TFrame::frameChars[33] =
    " \xB3\xC4\xC0\xB3\xB3\xDA\xC3\xC4\xD9\xC4\xC1\xBF\xB4\xC2\xC5"
    " \xBA\xCD\xC8\xBA\xBA\xC9\xC7\xCD\xBC\xCD\xCF\xBB\xB6\xD1\xCE";

void TFrame::frameLine(TDrawBuffer& b, short y, short n, uchar color) {
    RowMasks row;
    row.width = size.x;
    row.height = size.y;
    row.y = y;
    row.addBorder(0, 0, size.x - 1, size.y - 1, n != 0 ? doubleBorder : 0);
    if (owner != nullptr && owner->last != nullptr) {
        TView* v = owner->last;
        do {
            v = v->next;
            if ((v->options & ofFramed) != 0 && (v->state & sfVisible) != 0) {
                const int l = v->origin.x - origin.x - 1, t = v->origin.y - origin.y - 1;
                row.addBorder(l, t, l + v->size.x + 1, t + v->size.y + 1, 0);
            }
        } while (v != owner->last);
    }
    const int width = std::min<int>(size.x, maxViewWidth);
    for (int x = 0; x < width; ++x) b.moveChar(ushort(x), frameChars[row.cell[x]], color, 1);
}
