/*
 * Keeps items in key order through a binary search that indexOf and insert both build on. Derived
 * classes supply compare, and keyOf when the key is not the item itself. The search relies on that
 * order, so atInsert or atPut at a wrong index, or a key changed in place, makes items unfindable.
 */
#include "framework/collections/sorted_collection.h"

#include <cstring>

TNSSortedCollection::TNSSortedCollection(ccIndex aLimit, ccIndex aDelta) {
    delta = aDelta;
    setLimit(aLimit);
}

Boolean TNSSortedCollection::search(void* key, ccIndex& index) {
    ccIndex lo = 0, hi = count - 1;
    Boolean found = False;
    while (lo <= hi) {
        const ccIndex mid = lo + (hi - lo) / 2;
        const int c = compare(keyOf(items[mid]), key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            // An equal key also moves hi down, so with duplicates the search goes on to the first
            // equal: keys 3 5 5 5 9 give index 1 for 5.
            hi = mid - 1;
            if (c == 0) {
                found = True;
                // Without duplicates any equal item will do.
                if (!duplicates) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

ccIndex TNSSortedCollection::indexOf(void* item) {
    ccIndex i;
    if (!search(keyOf(item), i)) return ccNotFound;
    if (duplicates) {
        // The item itself among those with its key.
        void* key = keyOf(item);
        while (i < count && items[i] != item && compare(keyOf(items[i]), key) == 0) i++;
    }
    // A different item with an equal key counts as not found.
    return i < count && items[i] == item ? i : ccNotFound;
}

ccIndex TNSSortedCollection::insert(void* item) {
    ccIndex i;
    if (!search(keyOf(item), i) || duplicates) atInsert(i, item);
    return i;
}

TSortedCollection::TSortedCollection(ccIndex aLimit, ccIndex aDelta)
    : TNSSortedCollection(aLimit, aDelta), TCollection(aLimit, aDelta) {}

TStringCollection::TStringCollection(ccIndex aLimit, ccIndex aDelta)
    : TSortedCollection(aLimit, aDelta) {}

int TStringCollection::compare(void* key1, void* key2) {
    return std::strcmp(static_cast<const char*>(key1), static_cast<const char*>(key2));
}

void TStringCollection::freeItem(void* item) { delete[] static_cast<char*>(item); }
