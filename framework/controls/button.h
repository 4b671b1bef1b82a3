// Push buttons: a title with its hot key over a shadow, sending a command
// when pressed.
#pragma once
#include "framework/views/group.h"

const ushort bfNormal = 0x00;
const ushort bfDefault = 0x01;    // pressed by Enter anywhere in the dialog
const ushort bfLeftJust = 0x02;   // title at the left instead of centred
const ushort bfBroadcast = 0x04;  // the command goes to the owner as a broadcast
const ushort bfGrabFocus = 0x08;  // a mouse press also focuses the button

class TButton : public TView {
public:
    LUMORA_STREAMABLE(TButton)
    TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);
    ~TButton() override;

    void draw() override;
    // The button as it looks raised (False) or pressed in (True).
    void drawState(Boolean down);
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // A focused non-default button takes the default role from the
    // dialog's default button while it has the focus.
    void makeDefault(Boolean enable);
    virtual void press();
    void setState(ushort aState, Boolean enable) override;

    char* title;

    static const char* const shadows;
    static const char* const markers;

protected:
    ushort command;
    uchar flags;
    Boolean amDefault;

private:
    void drawTitle(TDrawBuffer& b, int s, int i, ushort cButton, Boolean down);
};
