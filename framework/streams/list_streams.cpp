// The stream forms of the scroll bars, scrollers and list viewers.  Their
// scroll bars are peers in the same group.
#include <algorithm>

#include "framework/streams/view_pointers.h"
#include "framework/lists/list_viewer.h"
#include "framework/lists/scroll_bar.h"
#include "framework/lists/scroller.h"


// Each registration also defines a static object whose constructor enters the class's builder
// under its name, which is how a reader meeting "TScrollBar" knows what to build.
LUMORA_REGISTER_STREAMABLE(TScrollBar, RScrollBar)
LUMORA_REGISTER_STREAMABLE(TScroller, RScroller)
LUMORA_REGISTER_STREAMABLE(TListViewer, RListViewer)

TScrollBar::TScrollBar(StreamableInit) : TScrollBar(TRect(0, 0, 1, 1)) {}

void TScrollBar::write(opstream& os) {
    TView::write(os);
    os << value << minVal << maxVal << pgStep << arStep;
    // The array goes out raw with no length before it, so its size is part of the format and
    // read() must ask for the same count.
    os.writeBytes(chars, sizeof chars);
}

void* TScrollBar::read(ipstream& is) {
    TView::read(is);
    int v = 0, lo = 0, hi = 0, pg = 1, ar = 1;
    is >> v >> lo >> hi >> pg >> ar;
    is.readBytes(chars, sizeof chars);
    // Through setParams, which keeps the value within the range.
    setParams(v, lo, std::max(lo, hi), pg, ar);
    return this;
}

TScroller::TScroller(StreamableInit) : TScroller(TRect(0, 0, 0, 0), nullptr, nullptr) {}

void TScroller::write(opstream& os) {
    TView::write(os);
    writePeerViewPtr(os, hScrollBar);
    writePeerViewPtr(os, vScrollBar);
    os << delta.x << delta.y << limit.x << limit.y;
}

void* TScroller::read(ipstream& is) {
    TView::read(is);
    // The slot is filled only once the surrounding group is read, so nothing in this function may
    // use the pointer.
    readPeerOf(is, hScrollBar);
    readPeerOf(is, vScrollBar);
    is >> delta.x >> delta.y >> limit.x >> limit.y;
    // Limits are repaired before positions because std::clamp needs its upper bound no lower than
    // 0: a limit of -5 becomes 0, and a delta of 12 then becomes 0 too.
    limit.x = std::max<short>(limit.x, 0);
    limit.y = std::max<short>(limit.y, 0);
    delta.x = std::clamp<short>(delta.x, 0, limit.x);
    delta.y = std::clamp<short>(delta.y, 0, limit.y);
    return this;
}

TListViewer::TListViewer(StreamableInit) : TListViewer(TRect(0, 0, 0, 0), 1, nullptr, nullptr) {}

void TListViewer::write(opstream& os) {
    TView::write(os);
    writePeerViewPtr(os, hScrollBar);
    writePeerViewPtr(os, vScrollBar);
    os << numCols << topItem << focused << range;
}

void* TListViewer::read(ipstream& is) {
    TView::read(is);
    readPeerOf(is, hScrollBar);
    readPeerOf(is, vScrollBar);
    is >> numCols >> topItem >> focused >> range;
    numCols = std::max<short>(numCols, 1);
    range = std::max<short>(range, 0);
    // An empty list gives 0 rather than -1, which keeps the bounds of both clamps in order. With
    // range 10, a topItem of 15 becomes 9.
    const short last = std::max<short>(range - 1, 0);
    topItem = std::clamp<short>(topItem, 0, last);
    focused = std::clamp<short>(focused, 0, last);
    return this;
}
