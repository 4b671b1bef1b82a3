// The help viewer: draws the topic with its references coloured, moves the
// selection among them and follows them; the help window around it.
#include <algorithm>
#include <cstring>

#include "framework/help/help.h"
#include "framework/lists/scroll_bar.h"
#include "framework/support/keys.h"

namespace {

// getLine fills at most 255 characters and a zero, so a longer line is measured and drawn cut.
constexpr int lineBufSize = 256;
// Topics followed that Alt+F1 can go back through.
constexpr std::size_t maxPrevious = 100;

}  // namespace

// Takes over aHelpFile, which the destructor deletes. topic has to start as null because showTopic
// deletes the topic it replaces.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         THelpFile* aHelpFile, ushort aContext)
    : TScroller(bounds, aHScrollBar, aVScrollBar), hFile(aHelpFile), topic(nullptr), selected(0) {
    options |= ofSelectable;
    growMode = gfGrowHiX | gfGrowHiY;
    showTopic(aContext);
}

THelpViewer::~THelpViewer() {
    delete hFile;
    delete topic;
}

// Deletes the topic shown before, so pointers and references into it end here. selected counts
// from 1, with 0 for a topic without references. setWidth comes before numLines because the lines
// are folded to that width.
void THelpViewer::showTopic(int aContext) {
    delete topic;
    context = aContext;
    topic = hFile->getTopic(aContext);
    topic->setWidth(size.x);
    selected = topic->getNumCrossRefs() > 0 ? 1 : 0;
    // Wide enough for the longest line that does not wrap.
    int widest = size.x;
    char line[lineBufSize];
    const int n = topic->numLines();
    for (int i = 1; i <= n; ++i) {
        // A folded line keeps the blank it was broken after, so at width 10 it can hold 11
        // characters. Without the trim below, the limit would become 11 and the view could scroll
        // sideways just to show a blank.
        int len = int(std::strlen(topic->getLine(i, line, sizeof line)));
        while (len > 0 && line[len - 1] == ' ') --len;
        widest = std::max(widest, len);
    }
    scrollTo(0, 0);
    setLimit(widest, n);
}

// A new width folds the text anew, so the lines are counted after setWidth. limit.x keeps its
// value when the view gets narrower, until showTopic measures again.
void THelpViewer::changeBounds(const TRect& bounds) {
    TScroller::changeBounds(bounds);
    topic->setWidth(size.x);
    setLimit(std::max<int>(limit.x, size.x), topic->numLines());
}

TPalette& THelpViewer::getPalette() const {
    static TPalette palette(cHelpViewer, sizeof(cHelpViewer) - 1);
    return palette;
}

void THelpViewer::draw() {
    const ushort normal = getColor(1), keyword = getColor(2), selKeyword = getColor(3);
    topic->setWidth(size.x);
    char line[lineBufSize];
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', normal, ushort(size.x));
        const int lineNo = delta.y + y + 1;
        topic->getLine(lineNo, line, sizeof line);
        // Keeps line + delta.x inside the string. A row whose text is scrolled off to the left, or
        // that lies below the last line, stays blank.
        if (int(std::strlen(line)) > delta.x) {
            char shown[maxViewWidth + 1];
            std::strncpy(shown, line + delta.x, maxViewWidth);
            // strncpy writes no zero when the text fills its count, so the end is set here, at the
            // view's width.
            shown[std::min<int>(size.x, maxViewWidth)] = '\0';
            b.moveStr(0, shown, normal);
        }
        int lineOffset = 0, lineLength = 0;
        if (topic->lineSpan(lineNo, lineOffset, lineLength)) {
            // Each reference's part on this line (a wrapped one is on two).
            for (int i = 0; i < topic->numRefs; ++i) {
                const TCrossRef& c = topic->crossRefs[i];
                // Both ranges exclude their end. A reference at offset 20 with length 10 covers 20
                // to 29; on a line with offset 11 and length 15 it gives from 20 and to 26,
                // starting at column 9. The next line starts at 26 and colours 26 to 29.
                const int from = std::max(c.offset, lineOffset);
                const int to = std::min(c.offset + c.length, lineOffset + lineLength);
                const ushort attr = i + 1 == selected ? selKeyword : keyword;
                for (int at = from; at < to; ++at) {
                    const int x = at - lineOffset - delta.x;
                    if (x >= 0 && x < size.x) b.putAttribute(ushort(x), attr);
                }
            }
        }
        writeLine(0, short(y), size.x, 1, b);
    }
}

void THelpViewer::makeSelectVisible(int i, TPoint& keyPoint, uchar& keyLength, int& keyRef) {
    topic->getCrossRef(i, keyPoint, keyLength, keyRef);
    TPoint d = delta;
    if (keyPoint.x < d.x) d.x = keyPoint.x;
    // Tested after the left edge, so of a reference wider than the view the end is shown.
    if (keyPoint.x + keyLength > d.x + size.x) d.x = short(std::max(0, keyPoint.x + keyLength - size.x));
    if (keyPoint.y <= d.y) d.y = short(keyPoint.y - 1);
    if (keyPoint.y > d.y + size.y) d.y = short(keyPoint.y - size.y);
    if (d.x != delta.x || d.y != delta.y) scrollTo(d.x, d.y);
}

// Follows a reference. The context has to be saved before showTopic overwrites it; with 100 saved,
// the oldest is dropped first.
void THelpViewer::switchToTopic(int keyRef) {
    if (previous.size() == maxPrevious) previous.erase(previous.begin());
    previous.push_back(context);
    showTopic(keyRef);
    drawView();
}

int THelpViewer::refAt(TPoint p) {
    const int lineNo = p.y + delta.y + 1;
    int lineOffset = 0, lineLength = 0;
    if (p.x < 0 || p.y < 0 || !topic->lineSpan(lineNo, lineOffset, lineLength)) return -1;
    const int at = lineOffset + p.x + delta.x;
    if (at >= lineOffset + lineLength) return -1;
    for (int i = 0; i < topic->numRefs; ++i) {
        const TCrossRef& c = topic->crossRefs[i];
        if (at >= c.offset && at < c.offset + c.length) return i;
    }
    return -1;
}

// The scroller sees the event first. A key that returns from the switch stays uncleared for other
// views; one that breaks out redraws the view and is used up.
void THelpViewer::handleEvent(TEvent& event) {
    TScroller::handleEvent(event);
    TPoint keyPoint;
    uchar keyLength = 0;
    int keyRef = 0;
    const int refs = topic->getNumCrossRefs();
    switch (event.what) {
        case evKeyDown:
            switch (event.keyDown.keyCode) {
                case kbTab:
                    if (refs == 0) return;
                    selected = selected >= refs ? 1 : selected + 1;
                    makeSelectVisible(selected - 1, keyPoint, keyLength, keyRef);
                    break;
                case kbShiftTab:
                    if (refs == 0) return;
                    selected = selected <= 1 ? refs : selected - 1;
                    makeSelectVisible(selected - 1, keyPoint, keyLength, keyRef);
                    break;
                case kbEnter:
                    if (selected < 1 || selected > refs) return;
                    topic->getCrossRef(selected - 1, keyPoint, keyLength, keyRef);
                    switchToTopic(keyRef);
                    break;
                case kbAltF1:
                    // With nothing to go back to, the key is still used up.
                    if (previous.empty()) break;
                    // Calls showTopic directly, since switchToTopic would save the topic being
                    // left and going back would alternate between two topics.
                    showTopic(previous.back());
                    previous.pop_back();
                    break;
                case kbEsc:
                    // Esc is queued again as a cmClose command; clearing the event afterwards
                    // affects only this copy.
                    event.what = evCommand;
                    event.message.command = cmClose;
                    event.message.infoPtr = nullptr;
                    putEvent(event);
                    break;
                default:
                    return;
            }
            drawView();
            clearEvent(event);
            break;
        case evMouseDown: {
            const int i = refAt(makeLocal(event.mouse.where));
            if (i < 0) return;
            selected = i + 1;
            drawView();
            if ((event.mouse.eventFlags & meDoubleClick) != 0) {
                topic->getCrossRef(i, keyPoint, keyLength, keyRef);
                switchToTopic(keyRef);
            }
            clearEvent(event);
            break;
        }
        case evCommand:
            // Ends the modal state only when the owner is modal; otherwise the command is left for
            // other views.
            if (event.message.command == cmClose && owner != nullptr && (owner->state & sfModal) != 0) {
                endModal(cmClose);
                clearEvent(event);
            }
            break;
        default:
            break;
    }
}

// --- the window ------------------------------------------------------------------------------

const char* THelpWindow::helpWinTitle = "Help";

// hFile passes to the viewer, whose destructor deletes it, so the caller must not delete it as
// well.
THelpWindow::THelpWindow(THelpFile* hFile, ushort context)
    : TWindowInit(&THelpWindow::initFrame), TWindow(TRect(0, 0, 50, 18), helpWinTitle, wnNoNumber) {
    options |= ofCentered;
    TRect r(0, 0, 50, 18);
    // Leaves the viewer 46 columns by 16 rows inside the frame.
    r.grow(-2, -1);
    insert(new THelpViewer(r, standardScrollBar(sbHorizontal | sbHandleKeyboard),
                           standardScrollBar(sbVertical | sbHandleKeyboard), hFile, context));
}

TPalette& THelpWindow::getPalette() const {
    static TPalette palette(cHelpWindow, sizeof(cHelpWindow) - 1);
    return palette;
}
