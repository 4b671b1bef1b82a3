// An editor on Lumora: several editor windows, find and replace, the
// clipboard (the desktop's too), an outline of the open files, the colour
// dialog and the desktop saved to a file (options.h), help on F1 (help.h),
// on the graphics screen or the text screen.  The program's own main, as
// every program of the framework has it.
//
//   editor_app [T] [FILE...]    T: start in text mode
#include <cctype>
#include <cstring>
#include <string>

#include <lumora/tv.h>

#include "help.h"
#include "options.h"

const ushort cmOpenFiles = 100;
const ushort cmShowClipboard = 101;
const ushort cmGraphMode = 102;
const ushort cmTextMode = 103;

// Commands reach handleEvent after the framework has had its turn, and both menu and status line
// feed it the same command numbers. The constructor prepares the shared clipboard before main
// opens any file, and modeCommands follows each screen switch to keep the two mode commands in
// step.
class TEditorApp : public THelpApp {
public:
    explicit TEditorApp(ushort mode)
        : TProgInit(&TEditorApp::initStatusLine, &TEditorApp::initMenuBar, &TProgram::initDeskTop),
          THelpApp(mode, &TEditorApp::initStatusLine, &TEditorApp::initMenuBar) {
        // A static hook shared by all editors: through it they show their prompts and messages.
        TEditor::editorDialog = stdEditorDialog;
        // The clipboard: an editor window of its own, hidden until asked for.
        clipWindow = new TEditWindow(deskTop->getExtent(), nullptr, wnNoNumber);
        // Also static, so cut, copy and paste in every editor window go through this one editor.
        TEditor::clipboard = clipWindow->editor;
        TEditor::clipboard->canUndo = False;
        clipWindow->hide();
        deskTop->insert(clipWindow);
        modeCommands();
    }

    // Opens a window three quarters of the desktop's size, stepped two columns and one row from
    // the one before, starting over after five. On an 80 by 23 desktop the third window is 60 by
    // 17 and moved by 4, 2. A null name gives an untitled window; one that validView rejects is
    // not inserted, though its step is used up.
    void open(const char* fileName) {
        TRect r = deskTop->getExtent();
        r.b.x = short(r.b.x * 3 / 4);
        r.b.y = short(r.b.y * 3 / 4);
        r.move(short(2 * (windows % 5)), short(windows % 5));
        ++windows;
        if (TWindow* w = static_cast<TWindow*>(validView(new TEditWindow(r, fileName, wnNoNumber)))) {
            w->helpCtx = hcEditorKeys;
            deskTop->insert(w);
        }
    }

    // The base class goes first, so events it or the views consume arrive here already cleared and
    // fall through the evCommand test. Commands not known here return uncleared.
    void handleEvent(TEvent& event) override {
        TGraphApp::handleEvent(event);
        if (optionsCommand(*this, event)) return;
        if (event.what != evCommand) return;
        switch (event.message.command) {
            case cmNew: open(nullptr); break;
            case cmOpen: askToOpen(); break;
            case cmOpenFiles: showOpenFiles(); break;
            case cmShowClipboard:
                clipWindow->select();
                clipWindow->show();
                break;
            case cmGraphMode:
                setScreenMode(smGraphics);
                // Must come after setScreenMode, since it reads the mode now in force.
                modeCommands();
                break;
            case cmTextMode:
                setScreenMode(smCO80);
                modeCommands();
                break;
            default: return;
        }
        clearEvent(event);
    }

    // Static because the base constructor calls it through a pointer before this object is
    // complete. Each item joins the submenu last added before it. The help table finds the
    // submenus and several items by their exact text, tildes included, so renaming one here
    // without the table loses its help context and hint.
    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = r.a.y + 1;
        return new TMenuBar(r,
            *new TSubMenu("~F~ile", kbAltF) +
                *new TMenuItem("~O~pen...", cmOpen, kbF3, hcNoContext, "F3") +
                *new TMenuItem("~N~ew", cmNew, kbNoKey, hcNoContext) +
                *new TMenuItem("~S~ave", cmSave, kbF2, hcNoContext, "F2") +
                *new TMenuItem("S~a~ve as...", cmSaveAs, kbNoKey, hcNoContext) +
                newLine() +
                *new TMenuItem("~G~raphics mode", cmGraphMode, kbNoKey, hcNoContext) +
                *new TMenuItem("~T~ext mode", cmTextMode, kbNoKey, hcNoContext) +
                newLine() +
                *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
            *new TSubMenu("~E~dit", kbAltE) +
                *new TMenuItem("~U~ndo", cmUndo, kbNoKey, hcNoContext) +
                newLine() +
                *new TMenuItem("Cu~t~", cmCut, kbShiftDel, hcNoContext, "Shift-Del") +
                *new TMenuItem("~C~opy", cmCopy, kbCtrlIns, hcNoContext, "Ctrl-Ins") +
                *new TMenuItem("~P~aste", cmPaste, kbShiftIns, hcNoContext, "Shift-Ins") +
                *new TMenuItem("~S~how clipboard", cmShowClipboard, kbNoKey, hcNoContext) +
                newLine() +
                *new TMenuItem("~C~lear", cmClear, kbCtrlDel, hcNoContext, "Ctrl-Del") +
            *new TSubMenu("~S~earch", kbAltS) +
                *new TMenuItem("~F~ind...", cmFind, kbNoKey, hcNoContext) +
                *new TMenuItem("~R~eplace...", cmReplace, kbNoKey, hcNoContext) +
                *new TMenuItem("~S~earch again", cmSearchAgain, kbNoKey, hcNoContext) +
            *new TSubMenu("~W~indows", kbAltW) +
                *new TMenuItem("~T~ile", cmTile, kbNoKey, hcNoContext) +
                *new TMenuItem("C~a~scade", cmCascade, kbNoKey, hcNoContext) +
                *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
                *new TMenuItem("~C~lose", cmClose, kbAltF3, hcNoContext, "Alt-F3") +
                *new TMenuItem("~O~pen files", cmOpenFiles, kbNoKey, hcNoContext) +
            optionsMenu());
    }

    // Takes the bottom row. The single definition covers help contexts 0 to 0xFFFF, so the items
    // stay the same everywhere; the last has no text and only binds F10 to the menu.
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new THintStatusLine(r,
            *new TStatusDef(0, 0xFFFF) +
                *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                *new TStatusItem("~F2~ Save", kbF2, cmSave) +
                *new TStatusItem("~F3~ Open", kbF3, cmOpen) +
                *new TStatusItem("~Alt-F3~ Close", kbAltF3, cmClose) +
                *new TStatusItem("~F6~ Next", kbF6, cmNext) +
                *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                *new TStatusItem(0, kbF10, cmMenu));
    }

private:
    // The file to open, chosen in the file dialog.
    void askToOpen() {
        // Carries the starting wildcard into the dialog and the chosen path out of it, hence the
        // full MAXPATH size. On cancel it is not used.
        char name[MAXPATH] = "*.txt";
        auto* d = new TFileDialog("*.txt", "Open a file", "~N~ame", fdOpenButton, 100);
        d->helpCtx = hcOpenDialog;
        if (executeDialog(d, name) != cmCancel)
            open(name);
    }

    // A window with the files open now, as an outline under one root.
    void showOpenFiles() {
        TNode* files = nullptr;
        // Points at the link where the next node goes: first files itself, then the next field of
        // the node just added. This appends in the order forEach visits, without walking the list,
        // and leaves files null when no editor is open.
        TNode** last = &files;
        deskTop->forEach(
            [](TView* v, void* list) {
                // Other kinds of window, such as an earlier outline, give null here and are
                // skipped, as is the clipboard.
                auto* w = dynamic_cast<TEditWindow*>(v);
                if (w == nullptr || w->editor->isClipboard()) return;
                TNode*** end = static_cast<TNode***>(list);
                // As much of the name as the outline window shows: its end.
                const char* title = w->getTitle(28);
                // A trailing asterisk marks unsaved changes as of this moment; the outline is a
                // snapshot and does not follow later edits.
                std::string shown = w->editor->modified ? std::string(title) + " *" : std::string(title);
                **end = new TNode(shown.c_str());
                *end = &(**end)->next;
            },
            &last);
        auto* w = new TWindow(TRect(40, 2, 76, 14), "Open files", wnNoNumber);
        TRect r = w->getExtent();
        // Keeps the outline off the frame: the 36 by 12 window leaves 34 by 10 inside.
        r.grow(-1, -1);
        auto* vbar = w->standardScrollBar(sbVertical | sbHandleKeyboard);
        w->insert(new TOutline(r, nullptr, vbar, new TNode("Files", files, nullptr)));
        deskTop->insert(w);
    }

    // Leaves exactly one of the two mode commands enabled, the one that leads to the other screen.
    void modeCommands() {
        if (graphicsMode != 0) {
            disableCommand(cmGraphMode);
            enableCommand(cmTextMode);
        } else {
            enableCommand(cmGraphMode);
            disableCommand(cmTextMode);
        }
    }

    // Owned by the desktop once inserted. It exists from the constructor on, which is why the file
    // outline and the saved desktop have to leave it out.
    TEditWindow* clipWindow = nullptr;
    // Counts calls of open, not windows now on the desktop; it is never lowered and serves only to
    // place the next one.
    int windows = 0;
};

int main(int argc, char** argv) {
    int next = 1;
    ushort mode = smGraphics;
    // Only an argument that is exactly T or t selects text mode; a name such as test.txt fails the
    // length test and is opened as a file.
    if (argc > next && std::toupper(static_cast<unsigned char>(argv[next][0])) == 'T' && argv[next][1] == 0) {
        mode = smCO80;
        ++next;
    }
    TEditorApp app(mode);
    for (; next < argc; ++next) app.open(argv[next]);
    app.run();
    return 0;
}
