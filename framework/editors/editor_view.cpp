// The editor as a view: drawing the lines in view, following the cursor,
// the scroll bars and the indicator.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/editors/editor.h"
#include "framework/support/event.h"

// Shows the part of the text that starts at column delta.x and line delta.y, and keeps cursor,
// scroll bars, indicator and commands in step with it. Changes call update, which gathers flags
// while a lock is held; doUpdate then draws once for all of them. drawPtr remembers where line
// drawLine starts in the buffer, so drawing needn't count lines from the top. The statics here are
// shared by all editors.
TEditorDialog TEditor::editorDialog = defEditorDialog;
ushort TEditor::editorFlags = efBackupFiles | efPromptOnReplace;
char TEditor::findStr[maxFindStrLen] = "";
char TEditor::replaceStr[maxReplaceStrLen] = "";
TEditor* TEditor::clipboard = nullptr;

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator,
                 uint aBufSize)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator), bufSize(aBufSize) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofSelectable;
    eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    showCursor();
    makeBuffer();
}

// Leaves the editor usable even without memory: bufSize becomes 0 and a one-byte buffer stands in,
// so pointers stay valid while isValid reports the failure. bufSize must be settled before
// setBufLen, which works out the gap from it.
void TEditor::makeBuffer() {
    initBuffer();
    if (buffer != nullptr) {
        isValid = True;
    } else {
        editorDialog(edOutOfMemory);
        bufSize = 0;
        isValid = False;
        buffer = new char[1];
    }
    setBufLen(0);
}

// After shutDown the pointer is null, and deleting null does nothing.
TEditor::~TEditor() { delete[] buffer; }

void TEditor::shutDown() {
    doneBuffer();
    // The pointer is shared, so it must be dropped here or other editors would go on copying into
    // a dead one.
    if (clipboard == this) clipboard = nullptr;
    TView::shutDown();
}

void TEditor::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    // A larger view may now reach past the text, so delta is pulled back. The outer max wins for
    // short text: 5 lines in 20 rows give -15 and so 0.
    delta.x = std::max(0, std::min(delta.x, limit.x - int(size.x)));
    delta.y = std::max(0, std::min(delta.y, limit.y - int(size.y)));
    update(ufView);
}

TPalette& TEditor::getPalette() const {
    static TPalette palette(cpEditor, sizeof(cpEditor) - 1);
    return palette;
}

// Looks at rows alone; a cursor off to the side still counts as visible.
Boolean TEditor::cursorVisible() { return curPos.y >= delta.y && curPos.y < delta.y + size.y; }

// Locks nest, and each needs its unlock. They hold back drawing, not changes to the text.
void TEditor::lock() { ++lockCount; }

void TEditor::unlock() {
    if (lockCount > 0) {
        --lockCount;
        if (lockCount == 0) doUpdate();
    }
}

void TEditor::update(uchar aFlags) {
    updateFlags |= aFlags;
    if (lockCount == 0) doUpdate();
}

// ufView redraws everything and makes ufLine needless; ufLine redraws the cursor's line. Other
// flags just refresh the cursor, bars, indicator and commands, which happens in each case.
void TEditor::doUpdate() {
    if (updateFlags == 0) return;
    setCursor(curPos.x - delta.x, curPos.y - delta.y);
    if (updateFlags & ufView) {
        drawView();
    } else if (updateFlags & ufLine) {
        drawLines(curPos.y - delta.y, 1, lineStart(curPtr));
    }
    if (hScrollBar) hScrollBar->setParams(delta.x, 0, limit.x - size.x, size.x / 2, 1);
    if (vScrollBar) vScrollBar->setParams(delta.y, 0, limit.y - size.y, size.y - 1, 1);
    if (indicator) indicator->setValue(curPos, modified);
    if (state & sfActive) updateCommands();
    updateFlags = 0;
}

void TEditor::draw() {
    // Walks from the remembered line: with drawLine 10 and delta.y 13 it goes three lines on. If
    // the walk runs off the last line, lineStart brings it back to that line's start.
    if (drawLine != delta.y) {
        drawPtr = lineMove(drawPtr, delta.y - drawLine);
        drawPtr = lineStart(drawPtr);
        drawLine = delta.y;
    }
    drawLines(0, size.y, drawPtr);
}

// Past the last line nextLine keeps returning bufLen, for which formatLine gives blanks, so the
// rows below the text are cleared too.
void TEditor::drawLines(int y, int count, uint lineStartPtr) {
    const ushort color = getColor(0x0201);
    TDrawBuffer b;
    while (count-- > 0) {
        formatLine(b, lineStartPtr, delta.x + size.x, color);
        // The buffer holds the line from column 0; the view shows from delta.x.
        TDrawBuffer shown;
        for (int x = 0; x < size.x && x < maxViewWidth; ++x) {
            const int from = delta.x + x;
            shown.data[x] = from < maxViewWidth ? b.data[from] : ushort((color & 0xFF) << 8 | ' ');
        }
        writeBuf(0, short(y), short(size.x), 1, shown);
        lineStartPtr = nextLine(lineStartPtr);
        ++y;
    }
}

// One line from `linePtr`, `width` columns from column 0, tabs expanded:
// the low byte of `colors` for text, the high byte for the selection.
void TEditor::formatLine(TDrawBuffer& b, uint linePtr, int width, ushort colors) {
    const uchar normal = uchar(colors & 0xFF), selected = uchar(colors >> 8);
    // Keeps the writes below inside the draw buffer, however far the view is scrolled to the
    // right.
    width = std::min(width, int(maxViewWidth));
    int x = 0;
    uint p = linePtr;
    auto attrAt = [&](uint q) { return q >= selStart && q < selEnd ? selected : normal; };
    while (x < width && p < bufLen) {
        const char c = bufChar(p);
        if (c == '\r' || c == '\n') break;
        const uchar attr = attrAt(p);
        if (c == '\t') {
            // Fills at least one cell and stops at a multiple of 8: from column 3 it fills 3 to 7,
            // from 8 it fills 8 to 15. charPos and charPtr count tabs the same way and must stay
            // in agreement.
            do {
                b.data[x++] = ushort(attr << 8 | ' ');
            } while (x < width && (x & 7) != 0);
        } else {
            b.data[x++] = ushort(attr << 8 | uchar(c));
        }
        ++p;
    }
    // The selection shows past the line's end when it takes the line end.
    const uchar rest = p < bufLen && attrAt(p) == selected ? selected : normal;
    while (x < width) b.data[x++] = ushort(rest << 8 | ' ');
}

void TEditor::scrollTo(int x, int y) {
    x = std::max(0, std::min(x, limit.x - int(size.x)));
    y = std::max(0, std::min(y, limit.y - int(size.y)));
    if (x != delta.x || y != delta.y) {
        delta.x = x;
        delta.y = y;
        update(ufView);
    }
}

void TEditor::trackCursor(Boolean center) {
    if (center) {
        scrollTo(curPos.x - size.x + 1, curPos.y - size.y / 2);
    } else {
        scrollTo(std::max(curPos.x - size.x + 1, std::min(delta.x, curPos.x)),
                 std::max(curPos.y - size.y + 1, std::min(delta.y, curPos.y)));
    }
}

// The base class goes first because updateCommands reads the new state.
void TEditor::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    switch (aState) {
        case sfActive:
            if (hScrollBar) {
                if (enable) hScrollBar->show(); else hScrollBar->hide();
            }
            if (vScrollBar) {
                if (enable) vScrollBar->show(); else vScrollBar->hide();
            }
            if (indicator) {
                if (enable) indicator->show(); else indicator->hide();
            }
            updateCommands();
            break;
        case sfExposed:
            if (enable) unlock();
            break;
        default: break;
    }
}

void TEditor::setCmdState(ushort command, Boolean enable) {
    TCommandSet s;
    s += command;
    // An editor that isn't active disables the command whatever was asked, as it couldn't carry it
    // out.
    if (enable && (state & sfActive)) enableCommands(s);
    else disableCommands(s);
}

void TEditor::updateCommands() {
    setCmdState(cmUndo, Boolean(delCount != 0 || insCount != 0));
    // The clipboard editor leaves these three alone: clipCopy and clipPaste refuse to work on it.
    if (!isClipboard()) {
        setCmdState(cmCut, hasSelection());
        setCmdState(cmCopy, hasSelection());
        // The host's clipboard may hold text even when ours is empty.
        setCmdState(cmPaste, Boolean(clipboard != nullptr));
    }
    setCmdState(cmClear, hasSelection());
    setCmdState(cmFind, True);
    setCmdState(cmReplace, True);
    setCmdState(cmSearchAgain, True);
}

Boolean TEditor::valid(ushort) { return isValid; }

Boolean TEditor::isClipboard() { return Boolean(clipboard == this); }

// A point outside the view is clamped to its nearest cell. During a locked drag delta.y may have
// moved before draw brings drawPtr along, so the difference from drawLine is added to the row.
uint TEditor::getMousePtr(TPoint m) {
    const TPoint mouse = makeLocal(m);
    const int x = std::max(0, std::min(int(mouse.x), size.x - 1));
    const int y = std::max(0, std::min(int(mouse.y), size.y - 1));
    return charPtr(lineMove(drawPtr, y + delta.y - drawLine), x + delta.x);
}

// d is delta.x or delta.y itself, so the view scrolls and the cursor stays in the text. A bar that
// doUpdate has just set already equals d and causes no second redraw.
void TEditor::checkScrollBar(const TEvent& event, TScrollBar* p, int& d) {
    if (static_cast<TScrollBar*>(event.message.infoPtr) == p && p->value != d) {
        d = p->value;
        update(ufView);
    }
}

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { growMode = gfGrowLoY | gfGrowHiY; }

void TIndicator::draw() {
    const uchar color = getColor((state & sfDragging) ? 2 : 1);
    const char frame = (state & sfDragging) ? '\xC4' : '\xCD';
    TDrawBuffer b;
    b.moveChar(0, frame, color, ushort(size.x));
    if (modified) b.putChar(0, 15);
    char text[32];
    std::snprintf(text, sizeof text, " %d:%d ", location.y + 1, location.x + 1);
    // Keeps the colon at column 8 as numbers grow: in " 12:5 " it has index 3, so the text starts
    // at 5. The max stops very long line numbers from starting left of the view.
    int at = 8 - int(std::strchr(text, ':') - text);
    b.moveStr(ushort(std::max(at, 0)), text, color);
    writeBuf(0, 0, short(size.x), 1, b);
}

TPalette& TIndicator::getPalette() const {
    static TPalette palette(cpIndicator, sizeof(cpIndicator) - 1);
    return palette;
}

void TIndicator::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // Colour and frame both depend on sfDragging, so draw has to run again.
    if (aState == sfDragging) drawView();
}

void TIndicator::setValue(const TTextPoint& aLocation, Boolean aModified) {
    // doUpdate calls this on each update, so it draws only if something shown has changed.
    if (location.x != aLocation.x || location.y != aLocation.y || modified != aModified) {
        location = aLocation;
        modified = aModified;
        drawView();
    }
}
