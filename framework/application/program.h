// TProgram and TApplication: the screen, the event loop and the three
// standard views (desktop, status line, menu bar).
#pragma once
#include "framework/views/group.h"

class TStatusLine;
class TMenuBar;
class TDeskTop;
class TWindow;
class TDialog;

// The application palettes: entries 1 desktop, 2-7 menus and status line,
// 8-15 blue window, 16-23 cyan window, 24-31 gray window, 32-63 gray
// dialog, 64-95 blue dialog, 96-127 cyan dialog.
#define cpAppColor \
    "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x1F" \
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F\x70\x7F\x7A\x13\x13\x70\x7F\x7E" \
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30" \
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00" \
    "\x17\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30" \
    "\x3F\x3E\x70\x2F\x7A\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x00" \
    "\x37\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70" \
    "\x7F\x7E\x1F\x2F\x1A\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x38\x00"

#define cpAppBlackWhite \
    "\x70\x70\x78\x7F\x07\x07\x0F\x07\x0F\x07\x70\x70\x07\x70\x0F" \
    "\x07\x0F\x07\x70\x70\x07\x70\x0F\x70\x7F\x7F\x70\x07\x70\x07\x0F" \
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07" \
    "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x08\x00" \
    "\x07\x0F\x0F\x07\x70\x07\x07\x0F\x0F\x70\x78\x7F\x08\x7F\x08\x70" \
    "\x7F\x7F\x7F\x0F\x70\x70\x07\x70\x70\x70\x07\x7F\x70\x07\x78\x00" \
    "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07" \
    "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x08\x00"

#define cpAppMonochrome \
    "\x70\x07\x07\x0F\x70\x70\x70\x07\x0F\x07\x70\x70\x07\x70\x00" \
    "\x07\x0F\x07\x70\x70\x07\x70\x00\x70\x70\x70\x07\x07\x70\x07\x00" \
    "\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07" \
    "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x70\x00" \
    "\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07" \
    "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x01\x00" \
    "\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07" \
    "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x01\x00"

const int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

// The creators of the three standard views, handed to the virtual base
// before the program's own constructor runs.  Constructing the first
// TProgInit also starts the framework's system objects (see program.cpp).
class TProgInit {
public:
    TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
              TDeskTop* (*cDeskTop)(TRect));

protected:
    TStatusLine* (*createStatusLine)(TRect);
    TMenuBar* (*createMenuBar)(TRect);
    TDeskTop* (*createDeskTop)(TRect);
};

class TProgram : public TGroup, public virtual TProgInit {
public:
    TProgram();
    ~TProgram() override;

    virtual Boolean canMoveFocus();
    ushort executeDialog(TDialog* pD, void* data = nullptr);
    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void idle();
    virtual void initScreen();
    virtual void outOfMemory() {}
    void putEvent(TEvent& event) override;
    virtual void run();
    virtual TWindow* insertWindow(TWindow* pWin);
    void setScreenMode(ushort mode);
    TView* validView(TView* p);
    void shutDown() override;
    virtual void suspend() {}
    virtual void resume() {}

    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    static TDeskTop* initDeskTop(TRect r);

    static TProgram* application;
    static TStatusLine* statusLine;
    static TMenuBar* menuBar;
    static TDeskTop* deskTop;
    static int appPalette;

protected:
    static TEvent pending;
};

class TApplication : public TProgram {
public:
    TApplication();
    ~TApplication() override;

    void suspend() override;
    void resume() override;
    void cascade();
    // Gives the screen to the command interpreter (COMSPEC) until it ends.
    void dosShell();
    virtual TRect getTileRect();
    // cmDosShell, cmTile and cmCascade, after TProgram's own commands.
    void handleEvent(TEvent& event) override;
    void tile();
    // What the shell's screen says first.
    virtual void writeShellMsg();
};
