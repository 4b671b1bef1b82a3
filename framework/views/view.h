// TView: the base of everything on the screen.
#pragma once
#include "framework/support/command_set.h"
#include "framework/support/commands.h"
#include "framework/support/draw_buffer.h"
#include "framework/support/event.h"
#include "framework/support/geometry.h"
#include "framework/support/object.h"
#include "framework/support/palette.h"
#include "framework/streams/streamable.h"

// state
const ushort sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
             sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
             sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;
// options
const ushort ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004,
             ofFramed = 0x008, ofPreProcess = 0x010, ofPostProcess = 0x020,
             ofBuffered = 0x040, ofTileable = 0x080, ofCenterX = 0x100, ofCenterY = 0x200,
             ofCentered = 0x300, ofValidate = 0x400;
// The stream form's version bits of options (kept as read; no view
// reads differently by them).
const ushort ofVersion = 0x3000, ofVersion10 = 0x0000, ofVersion20 = 0x1000;
// growMode
const uchar gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
            gfGrowAll = 0x0F, gfGrowRel = 0x10;
// dragMode
const uchar dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10, dmLimitLoY = 0x20,
            dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0;

const ushort positionalEvents = evMouse | evMouseWheel;
const ushort focusedEvents = evKeyboard | evCommand;

// Palette of a plain view: no mapping of its own.
#define cpView ""

class TGroup;

class TView : public TObject, public TStreamable {
public:
    LUMORA_STREAMABLE(TView)
    enum phaseType { phFocused, phPreProcess, phPostProcess };
    enum selectMode { normalSelect, enterSelect, leaveSelect };

    explicit TView(const TRect& bounds);
    ~TView() override;

    virtual void sizeLimits(TPoint& min, TPoint& max);
    TRect getBounds() const;
    TRect getExtent() const;
    TRect getClipRect() const;
    Boolean mouseInView(TPoint mouse);
    Boolean containsMouse(TEvent& event);

    void locate(TRect& bounds);
    virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize,
                          TPoint maxSize);
    // Clamps like a drag and moves the view there (the keyboard and mouse
    // drags end in it).
    void moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize,
                  uchar mode);
    virtual void calcBounds(TRect& bounds, TPoint delta);
    virtual void changeBounds(const TRect& bounds);
    void growTo(short x, short y);
    void moveTo(short x, short y);
    void setBounds(const TRect& bounds);

    virtual ushort getHelpCtx();
    // Called once the whole view tree it belongs to has been read from a
    // stream, links between its views filled in.
    virtual void awaken() {}
    virtual Boolean valid(ushort command);

    void hide();
    void show();
    virtual void draw();
    void drawView();
    Boolean exposed();
    Boolean focus();
    void hideCursor();
    void drawHide(TView* lastView);
    void drawShow(TView* lastView);
    void drawUnderRect(TRect& r, TView* lastView);
    void drawUnderView(Boolean doShadow, TView* lastView);

    virtual ushort dataSize();
    virtual void getData(void* rec);
    virtual void setData(void* rec);

    void blockCursor();
    void normalCursor();
    virtual void resetCursor();
    void setCursor(int x, int y);
    void showCursor();
    void drawCursor();

    void clearEvent(TEvent& event);
    Boolean eventAvail();
    virtual void getEvent(TEvent& event);
    virtual void handleEvent(TEvent& event);
    virtual void putEvent(TEvent& event);

    static Boolean commandEnabled(ushort command);
    static void disableCommands(TCommandSet& commands);
    static void enableCommands(TCommandSet& commands);
    static void disableCommand(ushort command);
    static void enableCommand(ushort command);
    static void getCommands(TCommandSet& commands);
    static void setCommands(TCommandSet& commands);
    static void setCmdState(TCommandSet& commands, Boolean enable);

    virtual void endModal(ushort command);
    virtual ushort execute();

    ushort getColor(ushort color);
    virtual TPalette& getPalette() const;
    uchar mapColor(uchar color);

    Boolean getState(ushort aState) const;
    void select();
    virtual void setState(ushort aState, Boolean enable);

    void keyEvent(TEvent& event);
    Boolean mouseEvent(TEvent& event, ushort mask);

    TPoint makeGlobal(TPoint source);
    TPoint makeLocal(TPoint source);

    TView* nextView();
    TView* prevView();
    TView* prev();
    TView* next = nullptr;

    void makeFirst();
    void putInFrontOf(TView* Target);
    TView* TopView();

    // The line writer: cells go to every visible part of the line, clipped
    // by the owners and by the views in front, shadowed where a shadow
    // falls on them.
    void writeBuf(short x, short y, short w, short h, const void* b);
    void writeBuf(short x, short y, short w, short h, const TDrawBuffer& b);
    void writeChar(short x, short y, char c, uchar color, short count);
    void writeLine(short x, short y, short w, short h, const void* b);
    void writeLine(short x, short y, short w, short h, const TDrawBuffer& b);
    void writeStr(short x, short y, const char* str, uchar color);

    void shutDown() override;

    TGroup* owner = nullptr;
    TPoint size{};
    ushort options = 0;
    ushort eventMask;
    ushort state;
    TPoint origin{};
    TPoint cursor{};
    uchar growMode = 0;
    uchar dragMode;
    ushort helpCtx = hcNoContext;

    static Boolean commandSetChanged;
    static TCommandSet curCommandSet;
    static Boolean showMarkers;
    static uchar errorAttr;
    static TPoint shadowSize;
    static uchar shadowAttr;

    // Back to the start-up command set: everything enabled except the
    // window commands (cmZoom, cmClose, cmResize, cmNext, cmPrev).
    static void initCommands();

    // A view in the same group, written as its place there (0 for none);
    // read back once the whole group is read.
    void writePeerViewPtr(opstream& os, const TView* p);
    void readPeerViewPtr(ipstream& is, TView*& p);
    // The same for a pointer of a class derived from TView: `assign` stores
    // the view into `slot` and says whether it was of that class.
    static void readPeerSlot(ipstream& is, void* slot, bool (*assign)(void* slot, TView* v));
};

// Sends an event straight to a view's handleEvent; returns the infoPtr of
// the event if the receiver cleared it (answered), else null.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);
