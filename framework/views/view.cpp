// TView: geometry, state, drawing cycle, events and colours.
#include <algorithm>
#include <climits>

#include "framework/views/front_views.h"
#include "framework/views/group.h"
#include "framework/views/top_view.h"
#include "framework/views/view.h"

// Implements what views have in common: bounds in the owner's coordinates, state bits, drawing,
// events, commands and colours. Bounds and state change through setBounds() and setState(), which
// first drop the list of front views, since a list made earlier no longer fits. Showing, hiding
// and restacking end in drawUnderRect(), which repaints the views behind within one rectangle.
// Events are fetched and put back by way of the owner, and colours are mapped through the palette
// of each owner in turn. The enabled commands are one set shared by all views.
Boolean TView::commandSetChanged = False;
TCommandSet TView::curCommandSet;
Boolean TView::showMarkers = False;
uchar TView::errorAttr = 0xCF;
TPoint TView::shadowSize = {2, 1};
uchar TView::shadowAttr = 0x08;

namespace {

// The constructor runs initCommands() during static initialisation. The object has to stay below
// curCommandSet and commandSetChanged, because statics in one source file are initialised in the
// order of their definitions.
struct CommandSetStartup {
    CommandSetStartup() { TView::initCommands(); }
} commandSetStartup;

}  // namespace

void TView::initCommands() {
    curCommandSet = TCommandSet();
    curCommandSet.enableAllCommands();
    curCommandSet.disableCmd(cmZoom);
    curCommandSet.disableCmd(cmClose);
    curCommandSet.disableCmd(cmResize);
    curCommandSet.disableCmd(cmNext);
    curCommandSet.disableCmd(cmPrev);
    commandSetChanged = False;
}

TView::TView(const TRect& bounds)
    : eventMask(evMouseDown | evKeyDown | evCommand), state(sfVisible), dragMode(dmLimitLoY) {
    setBounds(bounds);
}

TView::~TView() = default;

void TView::shutDown() {
    // Hidden first, so that remove() finds the view already invisible and does not set sfVisible
    // again afterwards.
    hide();
    if (owner != nullptr) owner->remove(this);
    TObject::shutDown();
}

// --- geometry --------------------------------------------------------------

void TView::sizeLimits(TPoint& min, TPoint& max) {
    min.x = min.y = 0;
    if (owner != nullptr) {
        max = owner->size;
    } else {
        max.x = max.y = SHRT_MAX;
    }
}

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::getClipRect() const {
    // The owner's clip is in the owner's coordinates, so the cut is made there and then moved to
    // the view's own. A 20 by 10 view at (10, 5) under a clip of (0, 0)-(15, 25) gives (0, 0)-(5,
    // 10).
    TRect clip = getBounds();
    if (owner != nullptr) clip.intersect(owner->clip);
    clip.move(-origin.x, -origin.y);
    return clip;
}

Boolean TView::mouseInView(TPoint mouse) {
    mouse = makeLocal(mouse);
    return getExtent().contains(mouse);
}

Boolean TView::containsMouse(TEvent& event) {
    return (state & sfVisible) != 0 && mouseInView(event.mouse.where);
}

void TView::calcBounds(TRect& bounds, TPoint delta) {
    bounds = getBounds();
    auto grow = [this](short& i, short s, short d) {
        if ((growMode & gfGrowRel) != 0) {
            // s is the owner's new size and s - d its old one, so this scales the edge and rounds
            // to nearest: from 80 to 100 columns, edge 43 becomes (4300 + 40) / 80 = 54. An old
            // size of zero leaves the edge alone instead of dividing by it.
            if (s != d) i = short((i * s + ((s - d) >> 1)) / (s - d));
        } else {
            i = short(i + d);
        }
    };
    short s = owner->size.x, d = delta.x;
    if (growMode & gfGrowLoX) grow(bounds.a.x, s, d);
    if (growMode & gfGrowHiX) grow(bounds.b.x, s, d);
    s = owner->size.y;
    d = delta.y;
    if (growMode & gfGrowLoY) grow(bounds.a.y, s, d);
    if (growMode & gfGrowHiY) grow(bounds.b.y, s, d);

    TPoint minLim, maxLim;
    sizeLimits(minLim, maxLim);
    // The near edge stays and the far one gives way to the limits. The inner max is there because
    // std::clamp needs its lower bound not to exceed the upper.
    bounds.b.x = short(bounds.a.x + std::clamp<int>(bounds.b.x - bounds.a.x, minLim.x, std::max(minLim.x, maxLim.x)));
    bounds.b.y = short(bounds.a.y + std::clamp<int>(bounds.b.y - bounds.a.y, minLim.y, std::max(minLim.y, maxLim.y)));
}

void TView::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    drawView();
}

void TView::growTo(short x, short y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

void TView::moveTo(short x, short y) {
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

void TView::setBounds(const TRect& bounds) {
    frontViewsChanged();
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

TPoint TView::makeGlobal(TPoint source) {
    for (TView* v = this; v != nullptr; v = v->owner) source += v->origin;
    return source;
}

TPoint TView::makeLocal(TPoint source) {
    for (TView* v = this; v != nullptr; v = v->owner) source -= v->origin;
    return source;
}

// --- help, validity, data ----------------------------------------------------

ushort TView::getHelpCtx() {
    if ((state & sfDragging) != 0) return hcDragging;
    return helpCtx;
}

Boolean TView::valid(ushort) { return True; }

ushort TView::dataSize() { return 0; }
void TView::getData(void*) {}
void TView::setData(void*) {}

// --- visibility and drawing --------------------------------------------------

void TView::hide() {
    if ((state & sfVisible) != 0) setState(sfVisible, False);
}

void TView::show() {
    if ((state & sfVisible) == 0) setState(sfVisible, True);
}

void TView::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', getColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

void TView::drawView() {
    if (exposed()) {
        draw();
        drawCursor();
    }
}

void TView::drawHide(TView* lastView) {
    drawCursor();
    drawUnderView(Boolean((state & sfShadow) != 0), lastView);
}

void TView::drawShow(TView* lastView) {
    drawView();
    if ((state & sfShadow) != 0) drawUnderView(True, lastView);
}

void TView::drawUnderRect(TRect& r, TView* lastView) {
    // The clip is narrowed before the scope is built, because the scope takes the clip as it is on
    // construction, and the inner block ends the scope before the clip is opened again. Only the
    // views behind this one, up to lastView, are drawn, so this view must still be in its owner's
    // ring.
    owner->clip.intersect(r);
    {
        FrontViewsScope nearViews(owner, nextView(), lastView);
        nearViews.drawSubViews();
    }
    owner->clip = owner->getExtent();
}

void TView::drawUnderView(Boolean doShadow, TView* lastView) {
    TRect r = getBounds();
    if (doShadow) {
        // With a shadow of 2 columns and 1 row, bounds of (5, 3)-(25, 13) become (5, 3)-(27, 14).
        r.b += shadowSize;
    }
    drawUnderRect(r, lastView);
}

// --- cursor ------------------------------------------------------------------

void TView::blockCursor() { setState(sfCursorIns, True); }
void TView::normalCursor() { setState(sfCursorIns, False); }
void TView::showCursor() { setState(sfCursorVis, True); }
void TView::hideCursor() { setState(sfCursorVis, False); }

void TView::setCursor(int x, int y) {
    cursor.x = short(x);
    cursor.y = short(y);
    drawCursor();
}

void TView::drawCursor() {
    if ((state & sfFocused) != 0) resetCursor();
}

// --- events ------------------------------------------------------------------

void TView::clearEvent(TEvent& event) {
    event.what = evNothing;
    // Names the view that took the event; message() returns this pointer to its caller.
    event.message.infoPtr = this;
}

Boolean TView::eventAvail() {
    TEvent event;
    getEvent(event);
    if (event.what != evNothing) putEvent(event);
    return Boolean(event.what != evNothing);
}

void TView::getEvent(TEvent& event) {
    if (owner != nullptr) {
        owner->getEvent(event);
    } else {
        event.what = evNothing;
    }
}

void TView::putEvent(TEvent& event) {
    if (owner != nullptr) owner->putEvent(event);
}

void TView::handleEvent(TEvent& event) {
    if (event.what == evMouseDown && (state & (sfSelected | sfDisabled)) == 0 &&
        (options & ofSelectable) != 0) {
        // The click that gives a view the focus is used up by doing so, unless ofFirstClick lets
        // it through. It is also used up when the focus is refused.
        if (!focus() || (options & ofFirstClick) == 0) clearEvent(event);
    }
}

void TView::keyEvent(TEvent& event) {
    do {
        getEvent(event);
    } while (event.what != evKeyDown);
}

Boolean TView::mouseEvent(TEvent& event, ushort mask) {
    do {
        getEvent(event);
    } while ((event.what & (mask | evMouseUp)) == 0);
    return Boolean(event.what != evMouseUp);
}

void* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->handleEvent(event);
    return event.what == evNothing ? event.message.infoPtr : nullptr;
}

// --- commands ------------------------------------------------------------------

Boolean TView::commandEnabled(ushort command) {
    return Boolean(command > 255 || curCommandSet.has(command));
}

void TView::disableCommands(TCommandSet& commands) {
    commandSetChanged = Boolean(commandSetChanged || !(curCommandSet & commands).isEmpty());
    curCommandSet.disableCmd(commands);
}

void TView::enableCommands(TCommandSet& commands) {
    // Counts as a change only if one of the commands was missing: with 1 and 2 enabled, adding 2
    // and 3 leaves 2 in common, which differs from the set given. A flag already set stays set.
    commandSetChanged = Boolean(commandSetChanged || (curCommandSet & commands) != commands);
    curCommandSet += commands;
}

void TView::disableCommand(ushort command) {
    commandSetChanged = Boolean(commandSetChanged || curCommandSet.has(command));
    curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) {
    commandSetChanged = Boolean(commandSetChanged || !curCommandSet.has(command));
    curCommandSet.enableCmd(command);
}

void TView::getCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::setCommands(TCommandSet& commands) {
    commandSetChanged = Boolean(commandSetChanged || curCommandSet != commands);
    curCommandSet = commands;
}

void TView::setCmdState(TCommandSet& commands, Boolean enable) {
    if (enable) {
        enableCommands(commands);
    } else {
        disableCommands(commands);
    }
}

// --- modal execution ---------------------------------------------------------

void TView::endModal(ushort command) {
    // The test against this keeps a view that is itself on top from calling itself without end.
    if (TView* top = TopView(); top != nullptr && top != this) top->endModal(command);
}

ushort TView::execute() { return cmCancel; }

TView* TView::TopView() {
    if (TheTopView != nullptr) return TheTopView;
    TView* p = this;
    while (p != nullptr && (p->state & sfModal) == 0) p = p->owner;
    return p;
}

// --- colours -------------------------------------------------------------------

TPalette& TView::getPalette() const {
    static TPalette palette(cpView, 0);
    return palette;
}

uchar TView::mapColor(uchar color) {
    if (color == 0) return errorAttr;
    const TView* cur = this;
    do {
        TPalette& p = cur->getPalette();
        // Entry 0 is the highest valid index. A palette where it is zero leaves the colour as it
        // is and the search moves on to the owner. If this view maps 3 to 8 and its owner maps 8
        // to 0x1F, colour 3 ends as 0x1F.
        if (p[0] != 0) {
            if (color > p[0]) return errorAttr;
            color = p[color];
            if (color == 0) return errorAttr;
        }
        cur = cur->owner;
    } while (cur != nullptr);
    return color;
}

ushort TView::getColor(ushort color) {
    ushort pair = color >> 8;
    // The two bytes are mapped separately, so 0x0301 looks up 3 and 1. An empty high byte stays
    // zero, since mapColor(0) would return errorAttr.
    if (pair != 0) pair = ushort(mapColor(uchar(pair)) << 8);
    return ushort(pair | mapColor(uchar(color)));
}

// --- state and selection -------------------------------------------------------

Boolean TView::getState(ushort aState) const { return Boolean((state & aState) == aState); }

void TView::select() {
    if ((options & ofSelectable) == 0) return;
    if ((options & ofTopSelect) != 0) {
        // The view becomes current indirectly: putInFrontOf() calls resetCurrent() after a move,
        // which picks the front-most visible selectable view.
        makeFirst();
    } else if (owner != nullptr) {
        owner->setCurrent(this, normalSelect);
    }
}

void TView::setState(ushort aState, Boolean enable) {
    frontViewsChanged();
    if (enable) {
        state |= aState;
    } else {
        state &= ushort(~aState);
    }
    if (owner == nullptr) return;
    // The whole mask is compared, so the work below happens only when a single flag is passed; a
    // combination just changes the bits.
    switch (aState) {
        case sfVisible:
            // Must come before the drawing, because a view without sfExposed does not count as
            // exposed and drawView() would do nothing.
            if ((owner->state & sfExposed) != 0) setState(sfExposed, enable);
            if (enable) {
                drawShow(nullptr);
            } else {
                drawHide(nullptr);
            }
            if ((options & ofSelectable) != 0) owner->resetCurrent();
            break;
        case sfCursorVis:
        case sfCursorIns:
            drawCursor();
            break;
        case sfShadow:
            // The shadow's cells are included even when it is being turned off, since they then
            // have to be repainted without it.
            drawUnderView(True, nullptr);
            break;
        case sfFocused:
            resetCursor();
            message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
            break;
    }
}

Boolean TView::focus() {
    Boolean result = True;
    if ((state & (sfSelected | sfModal)) == 0 && owner != nullptr) {
        // The owners take the focus first, from the outermost inwards, and a refusal at any level
        // stops the rest. The owner's current view can also refuse to let go if it has ofValidate.
        result = owner->focus();
        if (result) {
            TView* cur = owner->current;
            if (cur == nullptr || (cur->options & ofValidate) == 0 || cur->valid(cmReleasedFocus)) {
                select();
            } else {
                return False;
            }
        }
    }
    return result;
}

// --- the subview list ------------------------------------------------------------

TView* TView::nextView() {
    if (owner == nullptr || this == owner->last) return nullptr;
    return next;
}

TView* TView::prevView() {
    if (owner == nullptr || this == owner->first()) return nullptr;
    return prev();
}

// The ring has no backward links, so this goes all the way round; a lone view is its own
// predecessor.
TView* TView::prev() {
    TView* res = this;
    while (res->next != this) res = res->next;
    return res;
}

void TView::makeFirst() { putInFrontOf(owner != nullptr ? owner->first() : nullptr); }

void TView::putInFrontOf(TView* Target) {
    if (owner == nullptr || Target == this || Target == nextView() ||
        (Target != nullptr && Target->owner != owner))
        return;
    if ((state & sfVisible) == 0) {
        owner->removeView(this);
        owner->insertView(this, Target);
        return;
    }
    // lastView bounds the repaint. Take A, B, C, D from front to back. Moving A before D finds no
    // A behind D, so lastView becomes D, and B and C are redrawn where A covered them. Moving C
    // before A keeps lastView at D: C is drawn in its new place and, if it has a shadow, A and B
    // are redrawn under it.
    TView* lastView = nextView();
    TView* p = Target;
    while (p != nullptr && p != this) p = p->nextView();
    if (p == nullptr) lastView = Target;  // moving behind Target: only what comes in front redraws
    // The flag is changed directly because setState() would also change the exposure, repaint and
    // reset current halfway through the move. The list of front views therefore has to be dropped
    // by hand.
    state &= ushort(~sfVisible);
    frontViewsChanged();
    if (lastView == Target) drawHide(lastView);
    owner->removeView(this);
    owner->insertView(this, Target);
    state |= sfVisible;
    frontViewsChanged();
    if (lastView != Target) drawShow(lastView);
    if ((options & ofSelectable) != 0) owner->resetCurrent();
}
