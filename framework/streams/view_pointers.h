// Pointers between views in their stream forms: a peer (a view of the same
// group, filled in once the group is read) of a given class, and a
// subview of the group itself (a window's frame, a dialog's controls),
// written as its place among the group's subviews.
#pragma once
#include "framework/streams/fpstream.h"
#include "framework/views/group.h"

template <class T>
void readPeerOf(ipstream& is, T*& p) {
    TView::readPeerSlot(is, &p, [](void* slot, TView* v) {
        T* t = dynamic_cast<T*>(v);
        *static_cast<T**>(slot) = t;
        return v == nullptr || t != nullptr;
    });
}

// Awakens a view just read unless a group around it is still being read
// (the outermost group awakens its whole tree once its links are in
// place).
void awakenIfOutermostView(TStreamable* t);

void writeSubViewPtr(opstream& os, TGroup* g, const TView* v);
// The subview at the place read, null for 0; a place past the last
// subview, or a view of another class, fails the stream.  A group that
// cannot work without the view asks for it with `required`.
TView* readSubView(ipstream& is, TGroup* g, bool (*isType)(TView*), bool required);

template <class T>
void readSubViewPtr(ipstream& is, TGroup* g, T*& p, bool required = false) {
    p = dynamic_cast<T*>(readSubView(is, g, [](TView* v) { return dynamic_cast<T*>(v) != nullptr; }, required));
}
