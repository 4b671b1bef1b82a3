/*
 * Lets the user bring back an earlier text of an input line. The arrow records the line's text in
 * the history store and runs a modal window whose viewer lists the strings kept under the same id.
 * The viewer ends that modal state with cmOK or cmCancel, and on cmOK the arrow copies the focused
 * string into the line. The window must live until the string is copied, because the selection is
 * read through its viewer.
 */
#include "framework/history/history.h"

#include <algorithm>
#include <cstring>

#include "framework/controls/input_line.h"
#include "framework/support/keys.h"
#include "framework/lists/scroll_bar.h"

// --- the viewer -------------------------------------------------------------------

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               ushort aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
    // The range has to be set before an item is focused. With a single string the focus stays on
    // item 0.
    setRange(short(historyCount(uchar(aHistoryId))));
    if (range > 1) focusItem(1);
    // For a longest string of 40 in a view 28 wide the bar runs to 15; when all strings fit it
    // stays at 0.
    if (hScrollBar != nullptr) hScrollBar->setRange(0, std::max(0, historyWidth() - size.x + 3));
}

TPalette& THistoryViewer::getPalette() const {
    static TPalette palette(cpHistoryViewer, sizeof(cpHistoryViewer) - 1);
    return palette;
}

// dest needs maxLen + 1 bytes, as the zero goes after the last character copied. An index outside
// the list gives an empty string.
void THistoryViewer::getText(char* dest, short item, short maxLen) {
    const char* s = historyStr(uchar(historyId), item);
    if (s == nullptr || maxLen <= 0) {
        *dest = '\0';
        return;
    }
    std::strncpy(dest, s, size_t(maxLen));
    dest[maxLen] = '\0';
}

// Choosing and cancelling are handled before the list viewer can act on the same event. The
// command passed to endModal is what execView returns to THistory.
void THistoryViewer::handleEvent(TEvent& event) {
    const bool choose = (event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick) != 0) ||
                        (event.what == evKeyDown && event.keyDown.keyCode == kbEnter);
    const bool cancel = (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
                        (event.what == evCommand && event.message.command == cmCancel);
    if (choose || cancel) {
        endModal(choose ? cmOK : cmCancel);
        clearEvent(event);
        return;
    }
    TListViewer::handleEvent(event);
}

int THistoryViewer::historyWidth() {
    int width = 0;
    const int count = historyCount(uchar(historyId));
    for (int i = 0; i < count; ++i) width = std::max(width, int(std::strlen(historyStr(uchar(historyId), i))));
    return width;
}

// --- the drop-down window ---------------------------------------------------------

THistoryWindow::THistoryWindow(const TRect& bounds, ushort historyId)
    : TWindowInit(&THistoryWindow::initFrame), THistInit(&THistoryWindow::initViewer), TWindow(bounds, nullptr, wnNoNumber) {
    // Replaces the flags TWindow set, so closing is the only one left.
    flags = wfClose;
    // THistInit is a virtual base, so the most derived class decides which function creates the
    // viewer.
    if (createListViewer != nullptr) {
        viewer = createListViewer(getExtent(), this, historyId);
        if (viewer != nullptr) insert(viewer);
    }
}

TPalette& THistoryWindow::getPalette() const {
    static TPalette palette(cpHistoryWindow, sizeof(cpHistoryWindow) - 1);
    return palette;
}

// dest needs 256 bytes: 255 characters and the zero.
void THistoryWindow::getSelection(char* dest) {
    if (viewer == nullptr) {
        *dest = '\0';
        return;
    }
    viewer->getText(dest, viewer->focused, 255);
}

TListViewer* THistoryWindow::initViewer(TRect r, TWindow* win, ushort historyId) {
    r.grow(-1, -1);
    return new THistoryViewer(r, win->standardScrollBar(sbHorizontal | sbHandleKeyboard),
                              win->standardScrollBar(sbVertical | sbHandleKeyboard), historyId);
}

// --- the arrow --------------------------------------------------------------------

const char* THistory::icon = "\xDE~\x19~\xDD";

THistory::THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // Post-processing lets the arrow see a Down key that the focused input line left unused; the
    // broadcasts tell it when the line loses the focus.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

void THistory::draw() {
    TDrawBuffer b;
    b.moveCStr(0, icon, getColor(0x0102));
    writeLine(0, 0, size.x, size.y, b);
}

TPalette& THistory::getPalette() const {
    static TPalette palette(cpHistory, sizeof(cpHistory) - 1);
    return palette;
}

void THistory::recordHistory(const char* s) { historyAdd(uchar(historyId), s); }

// Uses link without a test: handleEvent returns before this call when link is null.
THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
    auto* p = new THistoryWindow(bounds, historyId);
    p->helpCtx = link->helpCtx;
    return p;
}

void THistory::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (link == nullptr) return;
    const bool open = event.what == evMouseDown ||
                      (event.what == evKeyDown && ctrlToArrow(event.keyDown.keyCode) == kbDown &&
                       (link->state & sfFocused) != 0);
    if (open) {
        // The focus can be refused, and then the click or key is used up without opening the list.
        if (!link->focus()) {
            clearEvent(event);
            return;
        }
        // Recorded before the window is built, so a text that is kept becomes item 0 and the
        // viewer starts on the one after it.
        recordHistory(link->data);
        // Over the line, one column wider each side, seven rows below it,
        // inside the owner's interior.
        TRect r = link->getBounds();
        // A line from (10,5) to (30,6) gives (9,4) to (31,13): nine rows, of which the frame takes
        // two and seven show strings, the first over the line itself.
        r.a.x--;
        r.b.x++;
        r.b.y += 7;
        r.a.y--;
        TRect inside = owner->getExtent();
        inside.grow(-1, -1);
        r.intersect(inside);
        THistoryWindow* window = initHistoryWindow(r);
        if (window != nullptr) {
            if (owner->execView(window) == cmOK) {
                char chosen[256];
                window->getSelection(chosen);
                // Cuts the string to what the line accepts; data must have room for maxLen
                // characters and the zero.
                std::strncpy(link->data, chosen, size_t(link->maxLen));
                link->data[link->maxLen] = '\0';
                link->selectAll(True);
                link->drawView();
            }
            destroy(window);
        }
        clearEvent(event);
    } else if (event.what == evBroadcast) {
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
            event.message.command == cmRecordHistory)
            recordHistory(link->data);
    }
}

// With link cleared, handleEvent returns early for events that still arrive while views are taken
// down.
void THistory::shutDown() {
    link = nullptr;
    TView::shutDown();
}
