/*
 * Draws a push button with a shadow and turns clicks, keys and the default broadcast into its
 * command. All of these end in press, which either broadcasts the command at once or puts it in
 * the event queue. The default role moves between buttons by broadcast: a plain button takes it
 * while focused, and the bfDefault button gives it up and gets it back. bfDefault is thus the
 * fixed role, while amDefault says who holds it now.
 */
#include "framework/controls/button.h"

#include <cctype>

#include "framework/controls/controls.h"
#include "framework/support/keys.h"

namespace {

// normal, default, selected, disabled text; normal, default, selected
// shortcut; shadow
const char cpButton[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";

}  // namespace

// Right edge of the top row, right edge below it, the bottom edge.
const char* const TButton::shadows = "\xDC\xDB\xDF";
// The face's edges when the shadow cannot be seen (monochrome).
const char* const TButton::markers = "[]";

TButton::TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds),
      title(newStr(aTitle)),
      command(aCommand),
      flags(static_cast<uchar>(aFlags)),
      amDefault(Boolean((aFlags & bfDefault) != 0)) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    // The button starts out disabled if its command is; cmCommandSetChanged keeps the two in step
    // afterwards.
    if (!commandEnabled(aCommand)) state |= sfDisabled;
}

TButton::~TButton() { delete[] title; }

TPalette& TButton::getPalette() const {
    // One palette serves all buttons; the - 1 leaves out the string's terminating zero.
    static TPalette palette(cpButton, sizeof(cpButton) - 1);
    return palette;
}

void TButton::draw() { drawState(False); }

// s is the view's last column and i the first column of the face, which is 1 raised and 2 pressed,
// so the title moves with the face.
void TButton::drawTitle(TDrawBuffer& b, int s, int i, ushort cButton, Boolean down) {
    int l = 1;
    if ((flags & bfLeftJust) == 0) {
        // Centres by visible length, without the tildes: at width 10, s is 9 and "O~K~" counts 2,
        // so l is 3 and the raised title starts at column 4. A title too long to centre starts at
        // l = 1.
        l = (s - cstrlen(title) - 1) / 2;
        if (l < 1) l = 1;
    }
    b.moveCStr(i + l, title, cButton);
    if (showMarkers && !down) {
        // Which of the three marker pairs says focused, default or plain.
        const int scOff = (state & sfSelected) != 0 ? 0 : amDefault ? 2 : 4;
        b.putChar(0, specialChars[scOff]);
        b.putChar(s, specialChars[scOff + 1]);
    }
}

// Raised, the face spans columns 1 to s-1 with the shadow to its right and
// below; pressed, it moves one column right onto its shadow.
void TButton::drawState(Boolean down) {
    ushort cButton;
    if ((state & sfDisabled) != 0) {
        cButton = getColor(0x0404);
    } else {
        // The low byte picks the text colour and the high byte that of the shortcut letter.
        // Selected wins over default, and a button in an inactive window shows neither.
        cButton = getColor(0x0501);
        if ((state & sfActive) != 0) {
            if ((state & sfSelected) != 0) cButton = getColor(0x0703);
            else if (amDefault) cButton = getColor(0x0602);
        }
    }
    const ushort cShadow = getColor(8);
    const int s = size.x - 1;
    const int titleRow = size.y / 2 - 1;
    char bottom = ' ';
    TDrawBuffer b;
    // The last row is left out here, as it holds only the shadow and is drawn after the loop.
    for (int y = 0; y <= size.y - 2; ++y) {
        int i;
        b.moveChar(0, ' ', cButton, size.x);
        b.putAttribute(0, cShadow);
        // At width 10 the raised face covers columns 1 to 8 with the shadow in 9; pressed, it
        // covers 2 to 9 and column 1 takes the shadow colour.
        if (down) {
            b.putAttribute(1, cShadow);
            bottom = ' ';
            i = 2;
        } else {
            b.putAttribute(s, cShadow);
            if (showMarkers) {
                bottom = ' ';
            } else {
                b.putChar(s, y == 0 ? shadows[0] : shadows[1]);
                bottom = shadows[2];
            }
            i = 1;
        }
        if (y == titleRow && title != nullptr) drawTitle(b, s, i, cButton, down);
        if (showMarkers && !down) {
            b.putChar(1, markers[0]);
            b.putChar(s - 1, markers[1]);
        }
        writeLine(0, y, size.x, 1, b);
    }
    b.moveChar(0, ' ', cShadow, 2);
    // Starts at column 2 and runs through column s, which sets the shadow one column right of the
    // raised face.
    b.moveChar(2, bottom, cShadow, s - 1);
    writeLine(0, size.y - 1, size.x, 1, b);
}

void TButton::handleEvent(TEvent& event) {
    // Narrowed to the raised face: without the left column, the right shadow column and the bottom
    // row.
    TRect clickRect = getExtent();
    ++clickRect.a.x;
    --clickRect.b.x;
    --clickRect.b.y;

    // A press on the shadow is not a press on the button.
    if (event.what == evMouseDown && !clickRect.contains(makeLocal(event.mouse.where))) clearEvent(event);
    // The base handling can focus a view on a click, so without bfGrabFocus a click presses the
    // button and leaves the focus where it was.
    if ((flags & bfGrabFocus) != 0) TView::handleEvent(event);

    switch (event.what) {
    case evMouseDown: {
        if ((state & sfDisabled) == 0) {
            // Pressed in, the face also covers the column of its shadow.
            ++clickRect.b.x;
            Boolean down = False;
            do {
                const TPoint mouse = makeLocal(event.mouse.where);
                // Redraws only when the pointer crosses the edge of the face, not on each move.
                if (down != clickRect.contains(mouse)) {
                    down = Boolean(!down);
                    drawState(down);
                }
            } while (mouseEvent(event, evMouseMove));
            // A release that comes with a move off the button is not a press.
            if (down && !clickRect.contains(makeLocal(event.mouse.where))) {
                down = False;
                drawState(False);
            }
            if (down) {
                press();
                drawState(False);
            }
        }
        // Cleared for a disabled button too, so the click goes no further.
        clearEvent(event);
        break;
    }
    case evKeyDown: {
        const char c = hotKey(title);
        const bool altHit = c != 0 && event.keyDown.keyCode == getAltCode(c);
        // The bare letter counts only in the post-process phase, after the focused view has had
        // its chance at the key; otherwise typing that letter into an input line would press the
        // button.
        const bool plainHit = c != 0 && owner != nullptr && owner->phase == TGroup::phPostProcess &&
                              std::toupper(static_cast<unsigned char>(event.keyDown.charScan.charCode)) == c;
        const bool spaceHit = (state & sfFocused) != 0 && event.keyDown.charScan.charCode == ' ';
        if (altHit || plainHit || spaceHit) {
            press();
            clearEvent(event);
        }
        break;
    }
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            // Tests amDefault rather than bfDefault, so a focused plain button that has taken the
            // role answers instead of the fixed default.
            if (amDefault && (state & sfDisabled) == 0) {
                press();
                clearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            // Only the bfDefault button reacts; the sender lacks that flag, so its own broadcast
            // does not touch it.
            if ((flags & bfDefault) != 0) {
                amDefault = Boolean(event.message.command == cmReleaseDefault);
                drawView();
            }
            break;
        case cmCommandSetChanged:
            setState(sfDisabled, Boolean(!commandEnabled(command)));
            drawView();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void TButton::makeDefault(Boolean enable) {
    // The fixed default does not grab from itself; its amDefault changes only through the
    // broadcasts of other buttons.
    if ((flags & bfDefault) != 0) return;
    message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    drawView();
}

void TButton::press() {
    // Goes out before the command so that input histories are recorded before anything acts on it.
    message(owner, evBroadcast, cmRecordHistory, this);
    if ((flags & bfBroadcast) != 0) {
        // A broadcast is handled before press returns, while the command below waits in the event
        // queue until the current event is done.
        message(owner, evBroadcast, command, this);
        return;
    }
    TEvent e{};
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = this;
    putEvent(e);
}

void TButton::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if ((aState & (sfSelected | sfActive)) != 0) drawView();
    // Gaining focus takes the default role and losing it gives the role back: with Cancel focused,
    // cmDefault presses Cancel, and once it loses the focus OK answers again.
    if ((aState & sfFocused) != 0) makeDefault(enable);
}
