// TGroup: the subview list, event routing, drawing with a cache buffer,
// modal execution.
#include "framework/views/front_views.h"
#include "framework/views/group.h"

#include "framework/views/top_view.h"

// Runs a group of views kept in a ring through their next links: last is the back-most view and
// last->next the front-most. Views enter and leave the ring hidden, so it is showing or hiding
// them under an owner that repaints the screen. Drawing goes front to back, through a cell buffer
// when there is one, and lock() and unlock() bracket a batch of changes that ends in one
// drawView(). Events reach the subviews through current, the mouse position or a walk of the ring,
// depending on their kind. execView() runs a modal view and then restores what it changed.
TView* TheTopView = nullptr;

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    clip = getExtent();
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    deleteSubViews();
    freeBuffer();
}

void TGroup::deleteSubViews() {
    // Quietly: nothing is drawn while the tree is taken apart.
    while (last != nullptr) {
        TView* p = last;
        removeView(p);
        p->owner = nullptr;
        delete p;
    }
}

void TGroup::shutDown() {
    // The subviews go while the group is still whole, because TView::shutDown() hides a view and
    // calls remove() on its owner.
    while (last != nullptr) {
        TView* p = last;
        destroy(p);
        if (last == p) {  // a view that did not leave its owner
            removeView(p);
            p->owner = nullptr;
        }
    }
    freeBuffer();
    current = nullptr;
    TView::shutDown();
}

// --- the subview list ------------------------------------------------------------

TView* TGroup::first() { return last != nullptr ? last->next : nullptr; }

// Links p in front of Target, or behind all others when Target is null. Only the null case moves
// last; putting p before the front-most view writes last->next and so makes p the new front.
// Nothing is drawn here.
void TGroup::insertView(TView* p, TView* Target) {
    frontViewsChanged();
    p->owner = this;
    if (Target != nullptr) {
        Target = Target->prev();
        p->next = Target->next;
        Target->next = p;
    } else {
        if (last == nullptr) {
            p->next = p;
        } else {
            p->next = last->next;
            last->next = p;
        }
        last = p;
    }
}

void TGroup::removeView(TView* p) {
    frontViewsChanged();
    if (last == nullptr) return;
    TView* s = last;
    while (s->next != p) {
        if (s->next == last) return;  // not ours
        s = s->next;
    }
    s->next = p->next;
    if (p == last) last = (p == p->next) ? nullptr : s;
}

void TGroup::insert(TView* p) { insertBefore(p, first()); }

void TGroup::insertBefore(TView* p, TView* Target) {
    if (p == nullptr || p->owner != nullptr || (Target != nullptr && Target->owner != this)) return;
    if ((p->options & ofCenterX) != 0) p->origin.x = short((size.x - p->size.x) / 2);
    if ((p->options & ofCenterY) != 0) p->origin.y = short((size.y - p->size.y) / 2);
    ushort saveState = p->state;
    // Hiding a view that has no owner only clears its flag. The show() after the linking then
    // finds an owner and does the exposing and drawing.
    p->hide();
    insertView(p, Target);
    if ((saveState & sfVisible) != 0) p->show();
    if ((state & sfActive) != 0) p->setState(sfActive, True);
}

void TGroup::remove(TView* p) {
    if (p == nullptr || p->owner != this) return;
    ushort saveState = p->state;
    // Hiding comes first, while p still has an owner whose views behind it can be repainted. The
    // show() at the end finds no owner and merely puts the flag back.
    p->hide();
    removeView(p);
    p->owner = nullptr;
    p->next = nullptr;
    if ((saveState & sfVisible) != 0) p->show();
}

void TGroup::awaken() {
    forEach([](TView* v, void*) { v->awaken(); }, nullptr);
}

void TGroup::forEach(void (*func)(TView*, void*), void* args) {
    TView* term = last;
    TView* temp = last;
    if (temp == nullptr) return;
    TView* next = temp->next;
    do {
        temp = next;
        // Read before the call, so func may take the view it is handed out of the ring.
        next = temp->next;
        func(temp, args);
    } while (temp != term);
}

TView* TGroup::firstThat(Boolean (*func)(TView*, void*), void* args) {
    TView* temp = last;
    if (temp == nullptr) return nullptr;
    do {
        temp = temp->next;
        if (func(temp, args)) return temp;
    } while (temp != last);
    return nullptr;
}

// Counts as indexOf() does: with three views, 1 is the front-most and 3 is last. Index 0 also
// gives last.
TView* TGroup::at(short index) {
    TView* temp = last;
    while (temp != nullptr && index-- > 0) temp = temp->next;
    return temp;
}

short TGroup::indexOf(TView* p) {
    if (last == nullptr) return 0;
    short index = 0;
    TView* temp = last;
    do {
        ++index;
        temp = temp->next;
    } while (temp != p && temp != last);
    return temp == p ? index : 0;
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) {
    if (last == nullptr) return nullptr;
    TView* temp = last;
    do {
        temp = temp->next;
        if ((temp->state & aState) == aState && (temp->options & aOptions) == aOptions) return temp;
    } while (temp != last);
    return nullptr;
}

// --- selection and focus -------------------------------------------------------------

void TGroup::resetCurrent() { setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect); }

void TGroup::setCurrent(TView* p, selectMode mode) {
    if (current == p) return;
    lock();
    // The old view gives up the focus before the new one gets it, and current still names the old
    // one during these calls. enterSelect leaves the old view selected and leaveSelect does not
    // select the new one; execView() uses the two as a pair.
    if (current != nullptr && (state & sfFocused) != 0) current->setState(sfFocused, False);
    if (mode != enterSelect && current != nullptr) current->setState(sfSelected, False);
    if (mode != leaveSelect && p != nullptr) p->setState(sfSelected, True);
    if (p != nullptr && (state & sfFocused) != 0) p->setState(sfFocused, True);
    current = p;
    unlock();
}

// Walks the ring from current, towards the back when forwards. Coming round to current again means
// no other view qualifies, and the result is null.
TView* TGroup::findNext(Boolean forwards) {
    if (current == nullptr) return nullptr;
    TView* p = current;
    do {
        p = forwards ? p->next : p->prev();
    } while (!(((p->state & (sfVisible | sfDisabled)) == sfVisible) &&
               (p->options & ofSelectable) != 0) &&
             p != current);
    return p != current ? p : nullptr;
}

void TGroup::selectNext(Boolean forwards) {
    if (TView* p = findNext(forwards); p != nullptr) p->select();
}

Boolean TGroup::focusNext(Boolean forwards) {
    TView* p = findNext(forwards);
    return p != nullptr ? p->focus() : True;
}

// --- geometry ------------------------------------------------------------------------

void TGroup::changeBounds(const TRect& bounds) {
    TPoint d = (bounds.b - bounds.a) - size;
    if (d.x == 0 && d.y == 0) {
        setBounds(bounds);
        drawView();
        return;
    }
    // The buffer is sized for the old bounds, so it is dropped before they change. The new size
    // must be set before the subviews run calcBounds(), which reads it from the owner, and the new
    // buffer made before lock(), which counts only if a buffer or an outer lock exists.
    freeBuffer();
    setBounds(bounds);
    clip = getExtent();
    getBuffer();
    lock();
    forEach(
        [](TView* p, void* arg) {
            TRect r;
            p->calcBounds(r, *static_cast<TPoint*>(arg));
            p->changeBounds(r);
        },
        &d);
    unlock();
}

// --- data ----------------------------------------------------------------------------

ushort TGroup::dataSize() {
    ushort total = 0;
    forEach([](TView* p, void* arg) { *static_cast<ushort*>(arg) += p->dataSize(); }, &total);
    return total;
}

// Each subview's part of a data record, in insertion order: from the
// back-most forwards.
template <class Transfer>
void forEachRecordPart(TGroup& g, char* rec, Transfer transfer) {
    if (g.last == nullptr) return;
    ushort i = 0;
    TView* v = g.last;
    do {
        transfer(v, rec + i);
        // The next part starts where this one ends: sizes 2, 4 and 1 give offsets 0, 2 and 6. A
        // record reads back correctly only while sizes and order stay the same.
        i += v->dataSize();
        v = v->prev();
    } while (v != g.last);
}

void TGroup::getData(void* rec) {
    forEachRecordPart(*this, static_cast<char*>(rec), [](TView* v, char* part) { v->getData(part); });
}

void TGroup::setData(void* rec) {
    forEachRecordPart(*this, static_cast<char*>(rec), [](TView* v, char* part) { v->setData(part); });
}

// --- drawing -------------------------------------------------------------------------

void TGroup::draw() {
    if (buffer == nullptr) {
        getBuffer();
        if (buffer != nullptr) {
            // The counter is raised by hand while the new buffer is filled, because unlock() would
            // call drawView() and enter this method again.
            ++lockFlag;
            redraw();
            --lockFlag;
        }
    }
    if (buffer != nullptr) {
        writeBuf(0, 0, size.x, size.y, buffer);
    } else {
        // Without a buffer, the clip is narrowed to what the owner lets through while the subviews
        // draw, then opened to the full extent again.
        clip = getClipRect();
        redraw();
        clip = getExtent();
    }
}

void TGroup::resetCursor() {
    if (current != nullptr) current->resetCursor();
}

void TGroup::drawSubViews(TView* p, TView* bottom) {
    while (p != bottom && p != nullptr) {
        p->drawView();
        p = p->nextView();
    }
}

void TGroup::redraw() { drawSubViews(first(), nullptr); }

void TGroup::getBuffer() {
    if ((state & sfExposed) != 0 && (options & ofBuffered) != 0 && buffer == nullptr &&
        size.x > 0 && size.y > 0)
        buffer = new ushort[size.x * size.y]();
}

void TGroup::freeBuffer() {
    if ((options & ofBuffered) != 0 && buffer != nullptr) {
        delete[] buffer;
        buffer = nullptr;
    }
}

void TGroup::lock() {
    // With neither a buffer nor an outer lock nothing is counted, and the matching unlock() then
    // finds zero and draws nothing.
    if (buffer != nullptr || lockFlag != 0) ++lockFlag;
}

void TGroup::unlock() {
    if (lockFlag != 0 && --lockFlag == 0) drawView();
}

// --- state -----------------------------------------------------------------------------

void TGroup::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if ((aState & (sfActive | sfDragging)) != 0) {
        struct Change {
            ushort st;
            Boolean en;
        } change{aState, enable};
        lock();
        forEach([](TView* p, void* arg) {
            auto* c = static_cast<Change*>(arg);
            p->setState(c->st, c->en);
        }, &change);
        unlock();
    }
    if ((aState & sfFocused) != 0 && current != nullptr) current->setState(sfFocused, enable);
    if ((aState & sfExposed) != 0) {
        forEach([](TView* p, void* arg) {
            // Hidden subviews are passed over; they take up sfExposed when they are shown in an
            // exposed owner.
            if ((p->state & sfVisible) != 0) p->setState(sfExposed, *static_cast<Boolean*>(arg));
        }, &enable);
        if (!enable) freeBuffer();
    }
}

// --- events ----------------------------------------------------------------------------

namespace {

struct Routing {
    TEvent* event;
    TGroup* group;
};

void doHandleEvent(TView* p, void* arg) {
    auto* r = static_cast<Routing*>(arg);
    TEvent& event = *r->event;
    if (p == nullptr ||
        ((p->state & sfDisabled) != 0 && (event.what & (positionalEvents | focusedEvents)) != 0))
        return;
    switch (r->group->phase) {
        case TView::phPreProcess:
            if ((p->options & ofPreProcess) == 0) return;
            break;
        case TView::phPostProcess:
            if ((p->options & ofPostProcess) == 0) return;
            break;
        default:
            break;
    }
    if ((event.what & p->eventMask) != 0) p->handleEvent(event);
}

Boolean hasMouse(TView* p, void* arg) {
    return p->containsMouse(*static_cast<TEvent*>(arg));
}

}  // namespace

void TGroup::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    Routing r{&event, this};
    // Focused events make three passes: views with ofPreProcess, then current, then views with
    // ofPostProcess. A current view with both flags is offered the event in each pass unless it
    // gets cleared on the way.
    if ((event.what & focusedEvents) != 0) {
        phase = phPreProcess;
        forEach(doHandleEvent, &r);
        phase = phFocused;
        doHandleEvent(current, &r);
        phase = phPostProcess;
        forEach(doHandleEvent, &r);
    } else {
        phase = phFocused;
        if ((event.what & positionalEvents) != 0) {
            // firstThat() searches front to back, so only the front-most visible view under the
            // mouse gets the event.
            doHandleEvent(firstThat(hasMouse, &event), &r);
        } else {
            forEach(doHandleEvent, &r);
        }
    }
}

void TGroup::eventError(TEvent& event) {
    if (owner != nullptr) owner->eventError(event);
}

ushort TGroup::getHelpCtx() {
    ushort h = hcNoContext;
    if (current != nullptr) h = current->getHelpCtx();
    if (h == hcNoContext) h = TView::getHelpCtx();
    return h;
}

// --- modal execution -----------------------------------------------------------------

ushort TGroup::execute() {
    do {
        // When valid() refuses the ending command, the outer loop clears endState and goes on
        // taking events.
        endState = 0;
        do {
            TEvent e;
            getEvent(e);
            handleEvent(e);
            if (e.what != evNothing) eventError(e);
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

ushort TGroup::execView(TView* p) {
    if (p == nullptr) return cmCancel;
    ushort saveOptions = p->options;
    TGroup* saveOwner = p->owner;
    TView* saveTopView = TheTopView;
    TView* saveCurrent = current;
    TCommandSet saveCommands;
    getCommands(saveCommands);
    TheTopView = p;
    // Without ofSelectable, showing and hiding p does not make TView::setState() call
    // resetCurrent(), which could replace current during the modal run.
    p->options &= ushort(~ofSelectable);
    p->setState(sfModal, True);
    setCurrent(p, enterSelect);
    if (saveOwner == nullptr) insert(p);
    ushort result = p->execute();
    if (saveOwner == nullptr) remove(p);
    // enterSelect did not clear sfSelected on saveCurrent, so leaveSelect has no need to set it
    // again.
    setCurrent(saveCurrent, leaveSelect);
    p->setState(sfModal, False);
    p->options = saveOptions;
    TheTopView = saveTopView;
    setCommands(saveCommands);
    return result;
}

void TGroup::endModal(ushort command) {
    // Only a modal group records the command, which ends its execute() loop; others pass it to the
    // top view.
    if ((state & sfModal) != 0) {
        endState = command;
    } else {
        TView::endModal(command);
    }
}

Boolean TGroup::valid(ushort command) {
    if (command == cmReleasedFocus) {
        if (current != nullptr && (current->options & ofValidate) != 0) return current->valid(command);
        return True;
    }
    return firstThat([](TView* p, void* arg) { return Boolean(!p->valid(*static_cast<ushort*>(arg))); },
                     &command) == nullptr;
}
