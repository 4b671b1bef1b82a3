// The editors: TEditor (a gap buffer shown in a view), TMemo (an editor in
// a dialog's data record), TFileEditor (an editor of a file), TEditWindow
// (a window around a file editor, or the clipboard) and TIndicator (the
// line and column in a window's frame).
//
// The era's 64 KiB limit is lifted: positions and sizes are 32-bit `uint`
// where the classic interface had 16-bit words, and a buffer may be as large
// as the machine's memory allows (coreleft()).  The text is kept as read:
// lines end with CR LF, LF or a lone CR, and each is written back with the
// line end it had; Enter inserts the line end the text already uses.
#pragma once
#include <string>

#include "framework/lists/scroll_bar.h"
#include "framework/views/view.h"
#include "framework/views/window.h"
#include "machine/dos_limits.h"

// Commands of the editors.
const ushort cmFind = 82, cmReplace = 83, cmSearchAgain = 84;
const ushort cmCharLeft = 500, cmCharRight = 501, cmWordLeft = 502, cmWordRight = 503,
             cmLineStart = 504, cmLineEnd = 505, cmLineUp = 506, cmLineDown = 507,
             cmPageUp = 508, cmPageDown = 509, cmTextStart = 510, cmTextEnd = 511,
             cmNewLine = 512, cmBackSpace = 513, cmDelChar = 514, cmDelWord = 515,
             cmDelStart = 516, cmDelEnd = 517, cmDelLine = 518, cmInsMode = 519,
             cmStartSelect = 520, cmHideSelect = 521, cmIndentMode = 522, cmUpdateTitle = 523;

// What editorDialog is asked for.
const int edOutOfMemory = 0, edReadError = 1, edWriteError = 2, edCreateError = 3,
          edSaveModify = 4, edSaveUntitled = 5, edSaveAs = 6, edFind = 7, edSearchFailed = 8,
          edReplace = 9, edReplacePrompt = 10;

// editorFlags and the find and replace options.
const ushort efCaseSensitive = 0x0001, efWholeWordsOnly = 0x0002, efPromptOnReplace = 0x0004,
             efReplaceAll = 0x0008, efDoReplace = 0x0010, efBackupFiles = 0x0100;

const int maxLineLength = 256;
const int maxFindStrLen = 80;
const int maxReplaceStrLen = 80;

// update() flags and setCurPtr() select modes.
const uchar ufUpdate = 0x01, ufLine = 0x02, ufView = 0x04;
const uchar smExtend = 0x01, smDouble = 0x02;

// search() found nothing.
const uint sfSearchFailed = 0xFFFFFFFFu;

// Normal text, selected text.
#define cpEditor "\x06\x07"
#define cpMemo "\x1A\x1B"
// Normal, while the window is dragged.
#define cpIndicator "\x02\x03"

// A place in a text, line and column: TPoint's members are 16-bit, and a
// large text has more lines than they count.
struct TTextPoint {
    int x = 0, y = 0;
    TTextPoint() = default;
    TTextPoint(int ax, int ay) : x(ax), y(ay) {}
    TTextPoint(const TPoint& p) : x(p.x), y(p.y) {}
};

// The find and replace dialogs' data records.
struct TFindDialogRec {
    TFindDialogRec(const char* str, ushort flags);
    char find[maxFindStrLen];
    ushort options;
};

struct TReplaceDialogRec {
    TReplaceDialogRec(const char* str, const char* rep, ushort flags);
    char find[maxFindStrLen];
    char replace[maxReplaceStrLen];
    ushort options;
};

// Asks the user (dialog is one of ed...), returns a command.  The first
// argument after `dialog` depends on it: a file name (edReadError,
// edWriteError, edCreateError, edSaveModify, edSaveAs: a buffer of MAXPATH),
// a TFindDialogRec* (edFind), a TReplaceDialogRec* (edReplace), a TPoint*
// of the cursor's place on the screen (edReplacePrompt).
typedef ushort (*TEditorDialog)(int dialog, ...);
// Says nothing and answers cmCancel, as a program that sets no dialog gets.
ushort defEditorDialog(int dialog, ...);
// The usual dialogs: message boxes, the find and replace dialogs and a file
// dialog for "save as".  Set TEditor::editorDialog = stdEditorDialog.
ushort stdEditorDialog(int dialog, ...);
// The find and replace dialogs themselves, for programs of their own.
class TDialog;
TDialog* createFindDialog();
TDialog* createReplaceDialog();

class TIndicator : public TView {
public:
    LUMORA_STREAMABLE(TIndicator)
    explicit TIndicator(const TRect& bounds);
    void draw() override;
    TPalette& getPalette() const override;
    void setState(ushort aState, Boolean enable) override;
    // The cursor's line and column (from 0; shown from 1) and the editor's
    // modified flag.
    void setValue(const TTextPoint& aLocation, Boolean aModified);

    TTextPoint location{};
    Boolean modified = False;
};

class TEditor : public TView {
public:
    LUMORA_STREAMABLE(TEditor)
    TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
            TIndicator* aIndicator, uint aBufSize);
    ~TEditor() override;

    void shutDown() override;
    char bufChar(uint p);
    uint bufPtr(uint p);
    void changeBounds(const TRect& bounds) override;
    // Turns keys into editor commands (the key tables, Ctrl+K and Ctrl+Q
    // prefixes).
    virtual void convertEvent(TEvent& event);
    Boolean cursorVisible();
    void deleteSelect();
    virtual void doneBuffer();
    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void initBuffer();
    // Inserts `length` bytes of `p` from `offset` at the cursor (replacing
    // the selection); False when the buffer cannot grow.
    Boolean insertBuffer(const char* p, uint offset, uint length, Boolean allowUndo, Boolean selectText);
    virtual Boolean insertFrom(TEditor* editor);
    Boolean insertText(const void* text, uint length, Boolean selectText);
    void scrollTo(int x, int y);
    // Searches from the cursor; True and the match selected when found.
    Boolean search(const char* findStr, ushort opts);
    // Makes room for `newSize` bytes of text; False when memory does not
    // allow it.
    virtual Boolean setBufSize(uint newSize);
    void setCmdState(ushort command, Boolean enable);
    void setSelect(uint newStart, uint newEnd, Boolean curStart);
    void setState(ushort aState, Boolean enable) override;
    void trackCursor(Boolean center);
    void undo();
    virtual void updateCommands();
    Boolean valid(ushort command) override;

    int charPos(uint p, uint target);
    uint charPtr(uint p, int target);
    Boolean clipCopy();
    void clipCut();
    void clipPaste();
    void deleteRange(uint startPtr, uint endPtr, Boolean delSelect);
    void doUpdate();
    void doSearchReplace();
    void drawLines(int y, int count, uint lineStartPtr);
    void formatLine(TDrawBuffer& buffer, uint linePtr, int width, ushort colors);
    void find();
    uint getMousePtr(TPoint m);
    Boolean hasSelection();
    void hideSelect();
    Boolean isClipboard();
    uint lineEnd(uint p);
    uint lineMove(uint p, int count);
    uint lineStart(uint p);
    void lock();
    void newLine();
    uint nextChar(uint p);
    uint nextLine(uint p);
    uint nextWord(uint p);
    uint prevChar(uint p);
    uint prevLine(uint p);
    uint prevWord(uint p);
    void replace();
    void setBufLen(uint length);
    void setCurPtr(uint p, uchar selectMode);
    void startSelect();
    void toggleInsMode();
    void unlock();
    void update(uchar aFlags);
    void checkScrollBar(const TEvent& event, TScrollBar* p, int& d);

    // The text as it stands (for tests and programs of our own).
    std::string text();

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    TIndicator* indicator;
    char* buffer = nullptr;
    uint bufSize;
    uint bufLen = 0;
    uint gapLen = 0;
    uint selStart = 0;
    uint selEnd = 0;
    uint curPtr = 0;
    TTextPoint curPos{};
    TTextPoint delta{};
    TTextPoint limit{};
    int drawLine = 0;
    uint drawPtr = 0;
    uint delCount = 0;
    uint insCount = 0;
    Boolean isValid = True;
    Boolean canUndo = True;
    Boolean modified = False;
    Boolean selecting = False;
    Boolean overwrite = False;
    Boolean autoIndent = False;

    static TEditorDialog editorDialog;
    static ushort editorFlags;
    static char findStr[maxFindStrLen];
    static char replaceStr[maxReplaceStrLen];
    static TEditor* clipboard;
    uchar lockCount = 0;
    uchar updateFlags = 0;
    int keyState = 0;

protected:
    // The line end Enter inserts: the first the text holds, LF in new text.
    const char* lineBreak();
    // What undo() puts back: the text the last change deleted.
    std::string deleted_;

private:
    // A buffer of bufSize bytes and no text; without the memory for it, an
    // editor of no text that refuses what is typed (isValid False).
    void makeBuffer();
    uint lineCount(uint from, uint to);
    void moveGap(uint p);
    Boolean matches(uint p, const char* s, uint n, ushort opts);
    void takeHostClipboard();
    void giveHostClipboard();
};

class TMemo;
// A memo's data record: `length` bytes of text in `buffer`.
struct TMemoData {
    ushort length;
    char buffer[1];
};

class TMemo : public TEditor {
public:
    LUMORA_STREAMABLE(TMemo)
    TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator,
          ushort aBufSize);
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
};

class TFileEditor : public TEditor {
public:
    LUMORA_STREAMABLE(TFileEditor)
    TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                TIndicator* aIndicator, const char* aFileName);
    void doneBuffer() override;
    void handleEvent(TEvent& event) override;
    void initBuffer() override;
    Boolean loadFile();
    Boolean save();
    Boolean saveAs();
    Boolean saveFile();
    Boolean setBufSize(uint newSize) override;
    void shutDown() override;
    void updateCommands() override;
    Boolean valid(ushort command) override;

    char fileName[MAXPATH];
    static const char* backupExt;
};

class TEditWindow : public TWindow {
public:
    LUMORA_STREAMABLE(TEditWindow)
    TEditWindow(const TRect& bounds, const char* fileName, int aNumber);
    void close() override;
    const char* getTitle(short maxSize) override;
    void handleEvent(TEvent& event) override;
    void sizeLimits(TPoint& min, TPoint& max) override;

    TFileEditor* editor;

private:
    std::string shortTitle;
    static const char* clipboardTitle;
    static const char* untitled;
};
