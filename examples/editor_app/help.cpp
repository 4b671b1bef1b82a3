// The editor's help: the help file beside the program, opened on F1 at the
// context in force, the menus' help contexts and the status line's hints.
#include "help.h"

#include "options.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace {

// The help file the build put beside the program.
std::string helpFileName() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = ".";
    if (n > 0) {
        dir.assign(exe, size_t(n));
        dir = dir.substr(0, dir.find_last_of('/'));
    }
    return dir + "/editor_help.hlp";
}

// A menu item's help context and hint, found by its command, or by its
// name where it has a command of the program's own (or none: a submenu).
struct Context {
    ushort command;
    const char* name;
    ushort helpCtx;
    const char* hint;
};

const Context contexts[] = {
    {0, "~F~ile", hcFileMenu, "Open, save, change the screen, exit"},
    {cmOpen, nullptr, hcFileOpen, "Open a file in a new window"},
    {cmNew, nullptr, hcFileNew, "A new, untitled window"},
    {cmSave, nullptr, hcFileSave, "Save the window's file"},
    {cmSaveAs, nullptr, hcFileSaveAs, "Save the window's text under a new name"},
    {0, "~G~raphics mode", hcGraphMode, "The graphics screen"},
    {0, "~T~ext mode", hcTextMode, "The text screen"},
    {cmQuit, nullptr, hcFileExit, "End the editor"},
    {0, "~E~dit", hcEditMenu, "Undo, the clipboard"},
    {cmUndo, nullptr, hcEditUndo, "Take back the last change"},
    {cmCut, nullptr, hcEditCut, "Move the selection to the clipboard"},
    {cmCopy, nullptr, hcEditCopy, "Copy the selection to the clipboard"},
    {cmPaste, nullptr, hcEditPaste, "Put the clipboard's text at the cursor"},
    {0, "~S~how clipboard", hcEditClipboard, "Show the clipboard's window"},
    {cmClear, nullptr, hcEditClear, "Delete the selection"},
    {0, "~S~earch", hcSearchMenu, "Find and replace"},
    {cmFind, nullptr, hcSearchFind, "Find a text"},
    {cmReplace, nullptr, hcSearchReplace, "Replace a text"},
    {cmSearchAgain, nullptr, hcSearchAgain, "Repeat the last find or replace"},
    {0, "~W~indows", hcWindowsMenu, "Arrange and choose windows"},
    {cmTile, nullptr, hcWindowTile, "Windows side by side"},
    {cmCascade, nullptr, hcWindowCascade, "Windows stacked"},
    {cmNext, nullptr, hcWindowNext, "The next window"},
    {cmClose, nullptr, hcWindowClose, "Close the window"},
    {0, "~O~pen files", hcWindowOpenFiles, "An outline of the open files"},
    {0, "~O~ptions", hcOptionsMenu, "Colours, the desktop saved"},
    {cmColors, nullptr, hcOptionsColors, "Choose the colours"},
    {cmSaveDesktop, nullptr, hcOptionsSaveDesktop, "Keep the windows and colours in a file"},
    {cmRetrieveDesktop, nullptr, hcOptionsRetrieveDesktop, "The windows and colours kept before"},
};

// Each menu item of the table gets its help context.
void giveHelpContexts(TMenu* menu) {
    if (menu == nullptr) return;
    for (TMenuItem* item = menu->items; item != nullptr; item = item->next) {
        if (item->name == nullptr) continue;
        for (const Context& c : contexts) {
            const bool same = c.name != nullptr ? std::string(c.name) == item->name : c.command == item->command;
            if (same) item->helpCtx = c.helpCtx;
        }
        if (item->command == 0) giveHelpContexts(item->subMenu);  // a submenu
    }
}

}  // namespace

THelpApp::THelpApp(ushort mode, TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect))
    : TProgInit(cStatusLine, cMenuBar, &TProgram::initDeskTop), TGraphApp(mode, nullptr) {
    if (menuBar != nullptr) giveHelpContexts(menuBar->menu);
}

// The help window on F1, at the context in force, as programs of the
// framework have always done it.
void THelpApp::getEvent(TEvent& event) {
    static Boolean helpInUse = False;
    TGraphApp::getEvent(event);
    if (event.what != evCommand || event.message.command != cmHelp || helpInUse) return;
    helpInUse = True;
    const ushort context = getHelpCtx();
    clearEvent(event);
    auto* helpStrm = new fpstream(helpFileName().c_str(), ios::in | ios::binary);
    auto* hFile = new THelpFile(*helpStrm);
    if (helpStrm->fail()) {
        delete hFile;
        messageBox("Could not open the help file.", mfError | mfOKButton);
    } else {
        TWindow* w = new THelpWindow(hFile, context);
        if (validView(w) != nullptr) {
            execView(w);
            destroy(w);
        }
    }
    helpInUse = False;
}

TPalette& THelpApp::getPalette() const {
    static TPalette color(cpAppColor cHelpColor, sizeof(cpAppColor cHelpColor) - 1);
    static TPalette blackWhite(cpAppBlackWhite cHelpBlackWhite, sizeof(cpAppBlackWhite cHelpBlackWhite) - 1);
    static TPalette monochrome(cpAppMonochrome cHelpMonochrome, sizeof(cpAppMonochrome cHelpMonochrome) - 1);
    static TPalette* palettes[] = {&color, &blackWhite, &monochrome};
    return *palettes[appPalette];
}

const char* THintStatusLine::hint(ushort aHelpCtx) {
    for (const Context& c : contexts)
        if (c.helpCtx == aHelpCtx) return c.hint;
    return "";
}
