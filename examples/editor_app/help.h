// The editor's help: F1 opens the help window on what the user is doing
// (the menu item, dialog or window in front), the status line hints at it,
// and the help colours join the application's palette.
#pragma once
#include <lumora/tv.h>

// The help contexts, made from editor_help.txt by lumora-helpc.
#include "editor_help.h"

// The application's part that shows help: a program derives from it as
// from TGraphApp.
class THelpApp : public TGraphApp {
public:
    THelpApp(ushort mode, TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect));
    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
};

// A status line that shows, right of its items, a hint for the help
// context in force.
class THintStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    const char* hint(ushort aHelpCtx) override;
};
