/*
 * Draws a caption and hands the focus to the linked view on a click or the hot key. handleEvent()
 * sends presses and matching keys to focusLink(), while focus broadcasts refresh light, from which
 * draw() picks the colour and marker.
 */
#include "framework/controls/label.h"

#include <cctype>

#include "framework/controls/controls.h"
#include "framework/support/keys.h"

namespace {

// normal text, light text, normal shortcut, light shortcut
const char cpLabel[] = "\x07\x08\x09\x09";

}  // namespace

TLabel::TLabel(const TRect& bounds, const char* aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink), light(False) {
    // The plain hot key counts only in the post-process phase, and focus changes arrive as
    // broadcasts, so the label has to ask for both.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

void TLabel::shutDown() {
    // From here on the null tests in focusLink() and handleEvent() keep the label off the linked
    // view.
    link = nullptr;
    TStaticText::shutDown();
}

TPalette& TLabel::getPalette() const {
    static TPalette palette(cpLabel, sizeof(cpLabel) - 1);
    return palette;
}

void TLabel::draw() {
    const ushort color = light ? getColor(0x0402) : getColor(0x0301);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    if (text != nullptr) b.moveCStr(1, text, color);
    if (showMarkers) b.putChar(0, specialChars[light ? 0 : 4]);
    writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event) {
    if (link != nullptr && (link->options & ofSelectable) != 0 && (link->state & sfDisabled) == 0)
        link->focus();
    // The event is used up even when the link cannot take the focus.
    clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (event.what == evKeyDown) {
        const char c = hotKey(text);
        if (c == 0) return;
        const bool altHit = getAltCode(c) == event.keyDown.keyCode;
        const bool plainHit = owner != nullptr && owner->phase == TGroup::phPostProcess &&
                              std::toupper(static_cast<unsigned char>(event.keyDown.charScan.charCode)) == c;
        if (altHit || plainHit) focusLink(event);
    } else if (event.what == evBroadcast &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        if (link == nullptr) return;
        // Read from the link itself, so a focus change between two other views leaves light as it
        // was.
        light = Boolean((link->state & sfFocused) != 0);
        drawView();
    }
}
