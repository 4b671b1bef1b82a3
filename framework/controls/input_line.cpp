/*
 * Edits a zero-terminated text in place, in a fixed buffer, and shows the part that starts at
 * firstPos. Positions are indexes into data, and the character at index p is drawn in column p -
 * firstPos + 1. handleEvent() saves the state before a key takes effect, so that checkValid() can
 * put it back when the validator refuses; afterwards it settles the selection, scrolls the cursor
 * into view and redraws. Records pass through the validator if it handles them, and are copied as
 * plain text otherwise.
 */
#include "framework/controls/input_line.h"

#include <algorithm>
#include <cstring>

#include "framework/support/keys.h"
#include "framework/validators/validator.h"

namespace {

// passive, active, selected text, arrows
const char cpInputLine[] = "\x13\x13\x14\x15";

// The character Ctrl+Y types, Y being the 25th letter; it empties the line.
const uchar controlY = 25;

// Scan codes of the keys that Shift turns into selection keys instead of
// digits: Home, Left, Right, End and Ctrl+Left/Right.  The keypad's gray
// + and - stay characters.
bool padKey(uchar scanCode) {
    switch (scanCode) {
    case 0x47: case 0x4B: case 0x4D: case 0x4F: case 0x73: case 0x74: return true;
    default: return false;
    }
}

}  // namespace

// aMaxLen counts the terminating zero and maxLen does not: 10 gives a 10-byte buffer and maxLen 9.
// Zero or less still gives one byte, enough for an empty text.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds),
      data(new char[std::max(aMaxLen, 1)]),
      maxLen(std::max(aMaxLen, 1) - 1),
      curPos(0),
      firstPos(0),
      selStart(0),
      selEnd(0) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
    *data = '\0';
}

TInputLine::~TInputLine() {
    delete[] data;
    delete validator;
}

int TInputLine::length() const { return static_cast<int>(std::strlen(data)); }

ushort TInputLine::dataSize() {
    ushort size = 0;
    // A 0 from the validator means it leaves the record to the line, which then uses the text
    // itself.
    if (validator != nullptr) size = validator->transfer(data, nullptr, vtDataSize);
    return size != 0 ? size : static_cast<ushort>(maxLen + 1);
}

void TInputLine::getData(void* rec) {
    // The whole buffer is copied, not just the text up to its zero, so rec needs room for maxLen +
    // 1 bytes.
    if (validator == nullptr || validator->transfer(data, rec, vtGetData) == 0)
        std::memcpy(rec, data, static_cast<size_t>(maxLen + 1));
}

void TInputLine::setData(void* rec) {
    // The validator writes its text into a buffer of the size it may
    // assume, cut to the line's length afterwards.
    std::string text(std::max(maxLen + 1, 256), '\0');
    if (validator != nullptr && validator->transfer(text.data(), rec, vtSetData) != 0) {
        std::strncpy(data, text.c_str(), static_cast<size_t>(maxLen));
    } else {
        // Reads maxLen bytes whatever the text's length, so rec must be a full record, not just a
        // short string.
        std::memcpy(data, rec, static_cast<size_t>(maxLen));
    }
    // Neither copy writes a zero when the text fills all maxLen characters.
    data[maxLen] = '\0';
    selectAll(True);
}

void TInputLine::setValidator(TValidator* aValid) {
    // Without this test, setting the same validator again would delete it and keep the dead
    // pointer.
    if (aValid == validator) return;
    delete validator;
    validator = aValid;
}

Boolean TInputLine::valid(ushort cmd) {
    if (validator == nullptr) return TView::valid(cmd);
    // cmValid asks about the validator's own status, not the text. cmCancel skips the check below,
    // so a dialog can be left with an unfinished text.
    if (cmd == cmValid) return Boolean(validator->status == vsOk);
    if (cmd != cmCancel && !validator->validate(data)) {
        select();
        return False;
    }
    return True;
}

void TInputLine::saveState() {
    saved = {data, curPos, firstPos, selStart, selEnd, anchor};
}

void TInputLine::restoreState() {
    // The saved text came from this same buffer, so it fits together with its zero.
    std::memcpy(data, saved.data.c_str(), saved.data.size() + 1);
    curPos = saved.curPos;
    firstPos = saved.firstPos;
    selStart = saved.selStart;
    selEnd = saved.selEnd;
    anchor = saved.anchor;
}

// With voOnAppend a change inside the text is left to valid(); only a text
// edited at its end is checked as it is typed.
Boolean TInputLine::checkValid(Boolean noAutoFill) {
    if (validator == nullptr) return True;
    const int oldLen = length();
    if ((validator->options & voOnAppend) != 0 && curPos < oldLen) return True;
    // The validator may change the text, so it gets a copy with at least 256 bytes of room; the
    // result is cut to maxLen on the way back.
    std::string text(data);
    text.resize(std::max<size_t>(text.size(), 255) + 1, '\0');
    if (!validator->isValidInput(text.data(), noAutoFill)) {
        restoreState();
        return False;
    }
    const size_t newLen = std::min(std::strlen(text.c_str()), static_cast<size_t>(maxLen));
    std::memcpy(data, text.c_str(), newLen);
    data[newLen] = '\0';
    // Text the validator adds carries a cursor at the end along: at 3 of 3 characters it moves to
    // 5 when the text grows to 5. A cursor inside the text stays.
    if (curPos >= oldLen && length() > oldLen) curPos = length();
    return True;
}

TPalette& TInputLine::getPalette() const {
    static TPalette palette(cpInputLine, sizeof(cpInputLine) - 1);
    return palette;
}

Boolean TInputLine::canScroll(int delta) {
    if (delta < 0) return Boolean(firstPos > 0);
    // The 2 stands for the arrow columns: width 10 shows 8 characters, so 9 characters from
    // firstPos on give 11 > 10 and can scroll.
    if (delta > 0) return Boolean(length() - firstPos + 2 > size.x);
    return False;
}

// Text in columns 1 to size.x - 2; the edge columns hold the arrows that
// say more text lies that way.
void TInputLine::draw() {
    const ushort color = (state & sfFocused) != 0 ? getColor(2) : getColor(1);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    const int visible = std::max(size.x - 2, 0);
    const int shown = std::clamp(length() - firstPos, 0, visible);
    if (shown > 0) b.moveBuf(1, data + firstPos, color, static_cast<ushort>(shown));
    if (canScroll(1)) b.moveChar(size.x - 1, rightArrow, getColor(4), 1);
    if ((state & sfSelected) != 0) {
        if (canScroll(-1)) b.moveChar(0, leftArrow, getColor(4), 1);
        // Cuts the selection to the visible part: 5 to 12 with firstPos 8 and 8 visible characters
        // colours columns 1 to 4.
        const int l = std::max(0, selStart - firstPos);
        const int r = std::min(visible, selEnd - firstPos);
        for (int i = l; i < r; ++i) b.putAttribute(i + 1, getColor(3));
    }
    writeLine(0, 0, size.x, size.y, b);
    setCursor(curPos - firstPos + 1, 0);
}

int TInputLine::mouseDelta(TEvent& event) {
    const TPoint mouse = makeLocal(event.mouse.where);
    if (mouse.x <= 0) return -1;
    if (mouse.x >= size.x - 1) return 1;
    return 0;
}

int TInputLine::mousePos(TEvent& event) {
    const TPoint mouse = makeLocal(event.mouse.where);
    // Reverses the mapping of draw(): column 4 with firstPos 8 is index 11. The left edge counts
    // as column 1, and a click past the text goes to its end.
    const int pos = std::max<int>(mouse.x, 1) + firstPos - 1;
    return std::clamp(pos, 0, length());
}

void TInputLine::deleteSelect() {
    if (selStart < selEnd) {
        // The + 1 moves the terminating zero along with the tail. selStart and selEnd keep their
        // old values until handleEvent() resets them.
        std::memmove(data + selStart, data + selEnd, std::strlen(data + selEnd) + 1);
        curPos = selStart;
    }
}

void TInputLine::adjustSelectBlock() {
    // The cursor may cross the anchor: with anchor 6, a cursor at 2 selects 2 to 6 and one at 9
    // selects 6 to 9.
    selStart = std::min(curPos, anchor);
    selEnd = std::max(curPos, anchor);
}

void TInputLine::selectAll(Boolean enable) {
    selStart = 0;
    curPos = selEnd = enable ? length() : 0;
    // Scrolls the end into view: 20 characters at width 10 give firstPos 12, which shows the last
    // 8 with the cursor in the right edge column.
    firstPos = std::max(0, curPos - size.x + 2);
    drawView();
}

void TInputLine::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // Selecting the view marks the whole text, so that typing replaces it; losing the selection
    // returns cursor and scrolling to the start.
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected) != 0)) selectAll(enable);
}

void TInputLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if ((state & sfSelected) == 0) return;

    if (event.what == evMouseDown) {
        int delta = mouseDelta(event);
        // canScroll(0) is false, so a press inside the text goes on to the branches below.
        if (canScroll(delta)) {
            // Held on an arrow: scroll one column per auto-repeat.
            do {
                if (canScroll(delta)) {
                    firstPos += delta;
                    drawView();
                }
            } while (mouseEvent(event, evMouseAuto));
        } else if ((event.mouse.eventFlags & meDoubleClick) != 0) {
            selectAll(True);
        } else {
            anchor = mousePos(event);
            do {
                // Holding the mouse on an edge scrolls, so the selection can run past the part
                // shown.
                if (event.what == evMouseAuto) {
                    delta = mouseDelta(event);
                    if (canScroll(delta)) firstPos += delta;
                }
                curPos = mousePos(event);
                adjustSelectBlock();
                drawView();
            } while (mouseEvent(event, evMouseMove | evMouseAuto));
        }
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;

    // Taken before a selection is deleted, so a refused character brings the selected text back as
    // well.
    saveState();
    event.keyDown.keyCode = ctrlToArrow(event.keyDown.keyCode);
    bool extendBlock = false;
    if (padKey(event.keyDown.charScan.scanCode) && (event.keyDown.controlKeyState & kbShift) != 0) {
        // Shift+keypad key: a movement that extends the selection, not a
        // digit.  The selection grows from the end the cursor is not at.
        event.keyDown.charScan.charCode = 0;
        if (selStart == selEnd) anchor = curPos;
        else anchor = curPos == selStart ? selEnd : selStart;
        extendBlock = true;
    }

    const int len = length();
    switch (event.keyDown.keyCode) {
    case kbLeft:
        if (curPos > 0) --curPos;
        break;
    case kbRight:
        if (curPos < len) ++curPos;
        break;
    case kbHome:
        curPos = 0;
        break;
    case kbEnd:
        curPos = len;
        break;
    case kbBack:
        if (curPos > 0) {
            std::memmove(data + curPos - 1, data + curPos, std::strlen(data + curPos) + 1);
            --curPos;
            // Scrolling back along with the deletion keeps the cursor in its column.
            if (firstPos > 0) --firstPos;
            checkValid(True);
        }
        break;
    case kbDel:
        // Without a selection the character under the cursor becomes one, so deleteSelect() serves
        // both cases.
        if (selStart == selEnd && curPos < len) {
            selStart = curPos;
            selEnd = curPos + 1;
        }
        deleteSelect();
        checkValid(True);
        break;
    case kbIns:
        setState(sfCursorIns, Boolean((state & sfCursorIns) == 0));
        break;
    default: {
        const uchar ch = static_cast<uchar>(event.keyDown.charScan.charCode);
        if (ch >= ' ') {
            deleteSelect();
            // Overwrite: the typed character replaces the one under the cursor.
            if ((state & sfCursorIns) != 0 && curPos < length())
                std::memmove(data + curPos, data + curPos + 1, std::strlen(data + curPos + 1) + 1);
            // The text left by the deletion is checked first, and if it is refused nothing is
            // inserted. In a full line the typed character is dropped.
            if (checkValid(True)) {
                if (length() < maxLen) {
                    if (firstPos > curPos) firstPos = curPos;
                    std::memmove(data + curPos + 1, data + curPos, std::strlen(data + curPos) + 1);
                    data[curPos++] = static_cast<char>(ch);
                }
                checkValid(False);
            }
        } else if (ch == controlY) {
            *data = '\0';
            curPos = 0;
        } else {
            // Other control characters, such as Tab, leave here uncleared, so they can still be
            // handled elsewhere.
            return;
        }
        break;
    }
    }
    if (extendBlock) {
        adjustSelectBlock();
    } else {
        // A key that does not extend the selection drops it.
        selStart = 0;
        selEnd = 0;
    }
    // Keep the cursor inside the shown part.
    if (firstPos > curPos) firstPos = curPos;
    firstPos = std::max(firstPos, curPos - size.x + 2);
    drawView();
    clearEvent(event);
}
