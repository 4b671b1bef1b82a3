// The Options menu and its commands.
#include "options.h"

// Returns the submenu by reference so that initMenuBar can chain it with +; the menu bar then owns
// it.
TSubMenu& optionsMenu() {
    return *new TSubMenu("~O~ptions", kbAltO) + *new TMenuItem("~C~olors...", cmColors, kbNoKey, hcNoContext) +
           newLine() + *new TMenuItem("~S~ave desktop", cmSaveDesktop, kbNoKey, hcNoContext) +
           *new TMenuItem("~R~etrieve desktop", cmRetrieveDesktop, kbNoKey, hcNoContext);
}

// True means the command was recognised, not that it succeeded: a failed save or retrieve still
// clears the event.
bool optionsCommand(TGraphApp& app, TEvent& event) {
    if (event.what != evCommand) return false;
    switch (event.message.command) {
        case cmColors: chooseColors(app); break;
        case cmSaveDesktop: saveDesktop(app, desktopFile); break;
        case cmRetrieveDesktop: retrieveDesktop(app, desktopFile); break;
        default: return false;
    }
    app.clearEvent(event);
    return true;
}
