/*
 * Shows a collection of C strings as a list, and in the sorted box moves the focus to the item
 * that begins with what is typed. The typed prefix is not stored: it is the first searchPos + 1
 * characters of the focused item, so a focus moved by other means has to reset searchPos. The data
 * record carries the collection's pointer, not a copy of its strings.
 */
#include "framework/lists/list_box.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "framework/collections/sorted_collection.h"
#include "framework/support/keys.h"

TListBox::TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    setRange(0);
}

TListBox::~TListBox() {
    if (ownsList_) TObject::destroy(items);
}

ushort TListBox::dataSize() { return sizeof(TListBoxRec); }

void TListBox::getData(void* rec) {
    auto* p = static_cast<TListBoxRec*>(rec);
    p->items = items;
    p->selection = ushort(focused);
}

void TListBox::getText(char* dest, short item, short maxLen) {
    const char* s = nullptr;
    if (items != nullptr && item >= 0 && item < items->getCount())
        s = static_cast<const char*>(items->at(item));
    if (s == nullptr || maxLen <= 0) {
        *dest = '\0';
        return;
    }
    std::strncpy(dest, s, size_t(maxLen));
    dest[maxLen] = '\0';
}

void TListBox::newList(TCollection* aList) {
    // Passing the list already shown keeps it alive, so a record from getData can be given back to
    // the same box.
    if (items != aList) TObject::destroy(items);
    items = aList;
    // Item numbers are shorts, so items past 32767 are not shown.
    setRange(aList != nullptr ? short(std::min<ccIndex>(aList->getCount(), 0x7FFF)) : 0);
    if (range > 0) focusItem(0);
    drawView();
}

void TListBox::setData(void* rec) {
    const auto* p = static_cast<const TListBoxRec*>(rec);
    newList(p->items);
    // Comes after newList, which puts the focus on item 0.
    focusItemNum(short(p->selection));
    drawView();
}

TSortedListBox::TSortedListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListBox(bounds, aNumCols, aScrollBar) {
    showCursor();
    setCursor(1, 0);
}

// The cast holds only for a sorted collection, so a list set through the data record must be one
// too.
TSortedCollection* TSortedListBox::list() { return static_cast<TSortedCollection*>(items); }

void TSortedListBox::newList(TSortedCollection* aList) {
    TListBox::newList(aList);
    searchPos = -1;
}

void* TSortedListBox::getKey(const char* s) { return const_cast<char*>(s); }

// With "alpha", "beta" and "bond" and the prefix "b" on "beta", typing o makes "bo" and focuses
// "bond". Typing x then makes "box", which fits no item, so the prefix goes back to "bo".
void TSortedListBox::handleEvent(TEvent& event) {
    const short oldValue = focused;
    TListBox::handleEvent(event);
    // Moving the focus any other way starts a new search.
    if (oldValue != focused) {
        searchPos = -1;
        placeCursor();
    }
    if (event.what != evKeyDown || event.keyDown.charScan.charCode == 0 || items == nullptr)
        return;
    char curString[256] = {};
    if (focused < range) getText(curString, focused, 254);
    const short oldPos = searchPos;
    const char typed = char(event.keyDown.charScan.charCode);
    if (event.keyDown.keyCode == kbBack) {
        if (searchPos == -1) return;
        curString[searchPos] = '\0';
        searchPos--;
        if (searchPos == -1) shiftState = uchar(event.keyDown.controlKeyState);
    } else if (typed == '.') {
        // Jumps to past the next dot of the focused text (the extension).
        const char* dot = std::strchr(curString + searchPos + 1, '.');
        // On "readme.txt" with the prefix "re", searchPos goes from 1 to 6 and the prefix becomes
        // "readme.".
        if (dot != nullptr) searchPos = short(dot - curString);
    } else {
        // Leaves room in curString for the new character and its zero.
        if (searchPos >= 253) return;
        searchPos++;
        if (searchPos == 0) shiftState = uchar(event.keyDown.controlKeyState);
        curString[searchPos] = typed;
        curString[searchPos + 1] = '\0';
    }
    // An emptied prefix keeps the focus where it is.
    ccIndex value = focused;
    // The result is ignored: on a miss, value is the place where the key would go, which is where
    // an item starting with the prefix would be. It can equal range, past the last item.
    if (searchPos >= 0) list()->search(getKey(curString), value);
    bool found = false;
    if (value < range) {
        char newString[256] = {};
        getText(newString, short(value), 254);
        if (searchPos < 0 || strncasecmp(curString, newString, size_t(searchPos + 1)) == 0) {
            found = true;
            if (value != oldValue) focusItem(short(value));
        }
    }
    if (!found) searchPos = oldPos;
    placeCursor();
    // A letter is used up even when it matches nothing; other keys that changed nothing are left
    // for other views.
    if (searchPos != oldPos || std::isalpha(uchar(typed))) clearEvent(event);
}

void TSortedListBox::placeCursor() {
    // After the typed prefix in the focused item, where the next character goes.
    const int shown = focused - topItem;
    // Also keeps a view without rows from dividing by zero below.
    if (shown < 0 || size.y <= 0 || shown >= size.y * numCols) return;
    const int colWidth = size.x / numCols + 1;
    // Items run down each column. In a view of 30 by 10 with two columns, item 13 from the top
    // with two characters typed puts the cursor at column 19, row 3.
    setCursor((shown / size.y) * colWidth + 1 + searchPos + 1, shown % size.y);
}
