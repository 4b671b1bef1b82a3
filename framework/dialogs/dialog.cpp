/*
 * Turns keys into commands and commands into the end of a modal run. Esc and Enter are rewritten
 * as new events and queued, so a cmCancel made here returns through handleEvent and meets the
 * command branch like one sent by a button.
 */
#include "framework/dialogs/dialog.h"

#include "framework/support/keys.h"

TDialog::TDialog(const TRect& bounds, const char* aTitle)
    : TWindowInit(&TDialog::initFrame), TWindow(bounds, aTitle, wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

TPalette& TDialog::getPalette() const {
    // The string's closing zero is left out of the size, so that each palette has 32 entries.
    static TPalette blue(cpBlueDialog, sizeof(cpBlueDialog) - 1);
    static TPalette cyan(cpCyanDialog, sizeof(cpCyanDialog) - 1);
    static TPalette gray(cpGrayDialog, sizeof(cpGrayDialog) - 1);
    switch (palette) {
    case dpBlueDialog:
        return blue;
    case dpCyanDialog:
        return cyan;
    default:
        return gray;
    }
}

void TDialog::handleEvent(TEvent& event) {
    // The base class goes first, so a key that a subview has handled and cleared no longer arrives
    // here as evKeyDown.
    TWindow::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        // Both keys come back through the program's pending event, after
        // every view has had its turn at this one.
        if (event.keyDown.keyCode == kbEsc) {
            event.what = evCommand;
            event.message.command = cmCancel;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            event.what = evBroadcast;
            event.message.command = cmDefault;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal run the command is left uncleared for other handlers.
            if ((state & sfModal) != 0) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

Boolean TDialog::valid(ushort command) {
    if (command == cmCancel) return True;
    return TGroup::valid(command);
}
