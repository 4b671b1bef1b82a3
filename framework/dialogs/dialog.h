// Dialogs: windows in the dialog palettes that turn Esc into cmCancel and
// Enter into the default button's press, and end when run modally by
// cmOK, cmCancel, cmYes or cmNo.
#pragma once
#include "framework/views/window.h"

// Palette choices for TDialog::palette.
const short dpBlueDialog = 0;
const short dpCyanDialog = 1;
const short dpGrayDialog = 2;

// Each maps the 32 dialog colours into its third of the application
// palette's dialog range.
#define cpBlueDialog                                                     \
    "\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F" \
    "\x50\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5A\x5B\x5C\x5D\x5E\x5F"
#define cpCyanDialog                                                     \
    "\x60\x61\x62\x63\x64\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\x6E\x6F" \
    "\x70\x71\x72\x73\x74\x75\x76\x77\x78\x79\x7A\x7B\x7C\x7D\x7E\x7F"
#define cpGrayDialog                                                     \
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F" \
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F"
#define cpDialog cpGrayDialog

class TDialog : public TWindow {
public:
    LUMORA_STREAMABLE(TDialog)
    TDialog(const TRect& bounds, const char* aTitle);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Cancelling is always allowed; anything else asks the subviews.
    Boolean valid(ushort command) override;
};
