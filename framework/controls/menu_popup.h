// A menu box that stands on its own (no menu bar above it), run with
// execView to pick a command; its items' letters and shortcut keys
// work while it is shown.
#pragma once
#include "framework/menus/menu.h"

class TMenuPopup : public TMenuBox {
public:
    LUMORA_STREAMABLE(TMenuPopup)
    // The box is as large as its items need, placed at bounds.a, or moved
    // left and up to end at bounds.b when it does not fit.
    TMenuPopup(const TRect& bounds, TMenu* aMenu);

    // Modeless, a shortcut key of an item sends its command; an Alt key of
    // no item is swallowed, so it opens nothing behind the box.
    void handleEvent(TEvent& event) override;
};
