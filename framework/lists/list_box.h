// TListBox: a list viewer over a collection of C strings; its data record
// is the collection and the focused item.  TSortedListBox adds typing to
// search a sorted collection.
#pragma once
#include "framework/lists/list_viewer.h"

class TCollection;
class TSortedCollection;

struct TListBoxRec {
    TCollection* items;
    ushort selection;
};

class TListBox : public TListViewer {
public:
    LUMORA_STREAMABLE(TListBox)
    TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);
    // The list stays the program's: a box deletes only a list it replaces
    // in newList.
    ~TListBox() override;

    ushort dataSize() override;
    void getData(void* rec) override;
    void getText(char* dest, short item, short maxLen) override;
    // Shows this list instead (destroying the one shown before) with its
    // first item focused.
    virtual void newList(TCollection* aList);
    void setData(void* rec) override;

    TCollection* list() { return items; }

protected:
    TCollection* items = nullptr;
    // A list read from a stream has no other owner: the box deletes it.
    bool ownsList_ = false;
};

class TSortedListBox : public TListBox {
public:
    LUMORA_STREAMABLE(TSortedListBox)
    TSortedListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);

    void handleEvent(TEvent& event) override;
    using TListBox::newList;
    void newList(TSortedCollection* aList);
    TSortedCollection* list();

protected:
    uchar shiftState = 0;

private:
    // The search key of the typed prefix; the list's keyOf form of it.
    virtual void* getKey(const char* s);
    void placeCursor();
    // Index of the last typed character in the prefix; -1 when none.
    short searchPos = -1;
};
