/*
 * Runs a menu box without a parent and turns the shortcut key of an enabled item into its command,
 * queued with putEvent(), before the box handles the event.
 */
#include "framework/controls/menu_popup.h"

TMenuPopup::TMenuPopup(const TRect& bounds, TMenu* aMenu) : TMenuBox(bounds, aMenu, nullptr) {}

void TMenuPopup::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        TMenuItem* p = hotKey(event.keyDown.keyCode);
        if (p != nullptr && commandEnabled(p->command)) {
            event.what = evCommand;
            event.message.command = p->command;
            event.message.infoPtr = nullptr;
            putEvent(event);
            // Cleared after queuing, so the base handler does not act on it too.
            clearEvent(event);
        } else if (getAltChar(event.keyDown.keyCode) != 0) {
            clearEvent(event);
        }
    }
    TMenuBox::handleEvent(event);
}
