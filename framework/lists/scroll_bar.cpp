/*
 * Keeps a value within limits, draws it as an indicator and changes it by mouse, wheel or keys.
 * The setters and input paths end in setParams, the one place that clamps, redraws and broadcasts
 * a change. getPos turns the value into a cell, and the end of a drag turns a cell back into a
 * value. The window's factory for standard bars is here too.
 */
#include "framework/lists/scroll_bar.h"

#include <algorithm>
#include <cstring>

#include "framework/support/keys.h"
#include "framework/views/window.h"

TScrollChars TScrollBar::vChars = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
TScrollChars TScrollBar::hChars = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    eventMask |= evMouseWheel;
    if (size.x == 1) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        // Each bar has its own copy, so changing one bar's characters leaves the others alone.
        std::memcpy(chars, vChars, sizeof chars);
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        std::memcpy(chars, hChars, sizeof chars);
    }
}

void TScrollBar::draw() { drawPos(getPos()); }

void TScrollBar::drawPos(int pos) {
    TDrawBuffer b;
    const int last = std::min(getSize() - 1, maxViewWidth - 1);
    b.moveChar(0, chars[0], getColor(2), 1);
    // Equal limits leave nothing to scroll, so the bar gets a plain fill and no indicator.
    if (maxVal == minVal) {
        b.moveChar(1, chars[4], getColor(1), ushort(last - 1));
    } else {
        b.moveChar(1, chars[2], getColor(1), ushort(last - 1));
        b.moveChar(ushort(pos), chars[3], getColor(3), 1);
    }
    b.moveChar(ushort(last), chars[1], getColor(2), 1);
    // A vertical bar is one cell wide, so consecutive buffer cells land on successive rows.
    writeBuf(0, 0, size.x, size.y, b);
}

// Scales the value to the cells between the arrows, and half the range rounds to the nearest one.
// Length 12, limits 0 to 100 and value 50 give (50 * 9 + 50) / 100 + 1 = 6. Equal limits return
// early to avoid dividing by zero.
int TScrollBar::getPos() {
    const long range = long(maxVal) - minVal;
    if (range == 0) return 1;
    return int(((long(value) - minVal) * (getSize() - 3) + range / 2) / range + 1);
}

int TScrollBar::getSize() { return std::max(3, int(size.x == 1 ? size.y : size.x)); }

TPalette& TScrollBar::getPalette() const {
    static TPalette palette(cpScrollBar, sizeof(cpScrollBar) - 1);
    return palette;
}

int TScrollBar::getPartCode(TPoint mouse, int pos, int last) {
    TRect extent = getExtent();
    // A margin of one cell around the bar still counts as on it, so a slightly stray pointer keeps
    // its part.
    extent.grow(1, 1);
    if (!extent.contains(mouse)) return -1;
    const int mark = size.x == 1 ? mouse.y : mouse.x;
    if (mark == pos) return sbIndicator;
    int part;
    if (mark < 1) part = sbLeftArrow;
    else if (mark < pos) part = sbPageLeft;
    else if (mark < last) part = sbPageRight;
    else part = sbRightArrow;
    // The vertical parts follow the horizontal ones in the same order.
    if (size.x == 1) part += 4;
    return part;
}

void TScrollBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseWheel) {
        setValue(value + event.mouse.wheel * arStep);
        clearEvent(event);
    } else if (event.what == evMouseDown) {
        // Sent before the value changes, so that a list viewer can select itself first.
        message(owner, evBroadcast, cmScrollBarClicked, this);
        const int last = getSize() - 1;
        int pos = getPos();
        const int clickPart = getPartCode(makeLocal(event.mouse.where), pos, last);
        if (clickPart != sbIndicator) {
            // Arrows and page areas repeat while held over the same part.
            do {
                // The position is taken anew each time: once the indicator arrives under the
                // pointer the part differs, and paging stops there.
                if (getPartCode(makeLocal(event.mouse.where), getPos(), last) == clickPart)
                    setValue(value + scrollStep(clickPart));
            } while (mouseEvent(event, evMouseAuto));
        } else {
            TRect extent = getExtent();
            extent.grow(1, 1);
            bool tracking = true;
            do {
                const TPoint mouse = makeLocal(event.mouse.where);
                // A drag moves just the drawn indicator, and the value waits for the release. Off
                // the bar, the indicator returns to the cell of the unchanged value.
                tracking = extent.contains(mouse);
                int i = pos;
                if (tracking) {
                    i = size.x == 1 ? mouse.y : mouse.x;
                    i = std::clamp(i, 1, std::max(1, last - 1));
                } else {
                    i = getPos();
                }
                if (i != pos) {
                    drawPos(i);
                    pos = i;
                }
            } while (mouseEvent(event, evMouseMove));
            // A release off the bar cancels the drag. The length test avoids dividing by zero when
            // there is a single indicator cell.
            if (tracking && last > 2) {
                const long cells = last - 2;
                // Reverses getPos with rounding: length 12, cell 6 and limits 0 to 100 give (5 *
                // 100 + 4) / 9 = 56, which getPos maps to cell 6 again.
                setValue(int(((pos - 1) * (long(maxVal) - minVal) + cells / 2) / cells + minVal));
            }
        }
        clearEvent(event);
    } else if (event.what == evKeyDown && (state & sfVisible) != 0) {
        int part = sbIndicator;
        int target = value;
        if (size.y == 1) {
            switch (ctrlToArrow(event.keyDown.keyCode)) {
            case kbLeft: part = sbLeftArrow; break;
            case kbRight: part = sbRightArrow; break;
            case kbCtrlLeft: part = sbPageLeft; break;
            case kbCtrlRight: part = sbPageRight; break;
            case kbHome: target = minVal; break;
            case kbEnd: target = maxVal; break;
            default: return;
            }
        } else {
            switch (ctrlToArrow(event.keyDown.keyCode)) {
            case kbUp: part = sbUpArrow; break;
            case kbDown: part = sbDownArrow; break;
            case kbPgUp: part = sbPageUp; break;
            case kbPgDn: part = sbPageDown; break;
            case kbCtrlPgUp: target = minVal; break;
            case kbCtrlPgDn: target = maxVal; break;
            default: return;
            }
        }
        clearEvent(event);
        // sbIndicator here means that no part was chosen and target already holds a limit.
        if (part != sbIndicator) target = value + scrollStep(part);
        setValue(target);
    }
}

void TScrollBar::scrollDraw() { message(owner, evBroadcast, cmScrollBarChanged, this); }

// Bit 1 of the part code picks page over arrow and bit 0 picks the direction: sbPageRight (3)
// gives +pgStep, sbUpArrow (4) gives -arStep. Renumbering the parts would break this.
int TScrollBar::scrollStep(int part) {
    const int step = (part & 2) == 0 ? arStep : pgStep;
    return (part & 1) == 0 ? -step : step;
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // std::clamp needs ordered limits, so an inverted pair collapses to aMin.
    if (aMax < aMin) aMax = aMin;
    aValue = std::clamp(aValue, aMin, aMax);
    const int old = value;
    if (old != aValue || minVal != aMin || maxVal != aMax) {
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        drawView();
        // The new value and limits are stored by now, since receivers read them during the
        // broadcast. Staying silent for an equal value is what ends the exchange with a list
        // viewer.
        if (old != aValue) scrollDraw();
    }
    // A change of steps alone neither redraws nor broadcasts.
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }

void TScrollBar::setStep(int aPgStep, int aArStep) {
    setParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
    const TRect r = getExtent();
    // Both bars lie on the window's frame and leave the corners free: a 40 by 12 window gives (39,
    // 1, 40, 11) or (2, 11, 38, 12).
    TRect bar = (aOptions & sbVertical) != 0 ? TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1)
                                            : TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    TScrollBar* s = new TScrollBar(bar);
    insert(s);
    // Post-processing lets the bar see keys that the focused view left unhandled.
    if ((aOptions & sbHandleKeyboard) != 0) s->options |= ofPostProcess;
    return s;
}
