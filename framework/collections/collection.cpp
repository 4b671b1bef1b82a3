/*
 * Keeps untyped pointers in an array that grows on demand. Insertions go through atInsert, which
 * has setLimit reallocate when the array is full; removals close the gap and leave the capacity
 * alone. The remove calls only drop pointers, while the free calls also hand them to freeItem. The
 * destructor releases just the array, so items the collection owns must go through shutDown or
 * freeAll first.
 */
#include "framework/collections/collection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

TNSCollection::TNSCollection() = default;

TNSCollection::TNSCollection(ccIndex aLimit, ccIndex aDelta) : delta(aDelta) {
    setLimit(aLimit);
}

TNSCollection::~TNSCollection() { delete[] items; }

void TNSCollection::shutDown() {
    if (shouldDelete) freeAll();
    else removeAll();
    // Works only once count is 0, because setLimit never goes below count.
    setLimit(0);
    TObject::shutDown();
}

void* TNSCollection::at(ccIndex index) {
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return nullptr;
    }
    return items[index];
}

ccIndex TNSCollection::indexOf(void* item) {
    for (ccIndex i = 0; i < count; i++)
        if (items[i] == item) return i;
    return ccNotFound;
}

void TNSCollection::atFree(ccIndex index) {
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return;
    }
    // Fetched first, since atRemove overwrites the slot.
    void* item = items[index];
    atRemove(index);
    freeItem(item);
}

void TNSCollection::atRemove(ccIndex index) {
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return;
    }
    // Lowered first so that count - index is the number of items behind the gap: removing index 1
    // of 5 moves 4 - 1 = 3 pointers.
    count--;
    std::memmove(items + index, items + index + 1, size_t(count - index) * sizeof(void*));
}

void TNSCollection::remove(void* item) {
    const ccIndex i = indexOf(item);
    if (i != ccNotFound) atRemove(i);
}

void TNSCollection::removeAll() { count = 0; }

void TNSCollection::free(void* item) {
    const ccIndex i = indexOf(item);
    if (i != ccNotFound) atFree(i);
}

void TNSCollection::freeAll() {
    // Emptied first so that a freeItem looking back sees no freed items.
    const ccIndex n = count;
    count = 0;
    for (ccIndex i = 0; i < n; i++) freeItem(items[i]);
}

void TNSCollection::atInsert(ccIndex index, void* item) {
    if (index < 0 || index > count) {
        error(coIndexError, index);
        return;
    }
    if (count == limit) setLimit(count + delta);
    // Still full when delta is 0 or the size limit is reached.
    if (count == limit) {
        error(coOverflow, index);
        return;
    }
    std::memmove(items + index + 1, items + index, size_t(count - index) * sizeof(void*));
    count++;
    items[index] = item;
}

void TNSCollection::atPut(ccIndex index, void* item) {
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return;
    }
    items[index] = item;
}

ccIndex TNSCollection::insert(void* item) {
    const ccIndex loc = count;
    atInsert(count, item);
    return loc;
}

void TNSCollection::error(ccIndex code, ccIndex info) {
    std::fprintf(stderr, "collection %s (index %d of %d items)\n",
                 code == coOverflow ? "overflow" : "index out of range", info, count);
    // Ends the process, so a bad index or an overflow doesn't come back to the caller.
    std::exit(212 - code);
}

void* TNSCollection::firstThat(ccTestFunc Test, void* arg) {
    for (ccIndex i = 0; i < count; i++)
        if (Test(items[i], arg)) return items[i];
    return nullptr;
}

void* TNSCollection::lastThat(ccTestFunc Test, void* arg) {
    for (ccIndex i = count; i-- > 0;)
        if (Test(items[i], arg)) return items[i];
    return nullptr;
}

// An action must not remove its own item: the next one would slide into slot i and be skipped.
void TNSCollection::forEach(ccAppFunc action, void* arg) {
    for (ccIndex i = 0; i < count; i++) action(items[i], arg);
}

// Keeps the order; kept never passes i, so no unread slot is overwritten.
void TNSCollection::pack() {
    ccIndex kept = 0;
    for (ccIndex i = 0; i < count; i++)
        if (items[i] != nullptr) items[kept++] = items[i];
    count = kept;
}

// Raises the request to count, then caps it at maxCollectionSize. A limit of 0 leaves no array at
// all.
void TNSCollection::setLimit(ccIndex aLimit) {
    if (aLimit < count) aLimit = count;
    if (aLimit > maxCollectionSize) aLimit = maxCollectionSize;
    if (aLimit == limit) return;
    void** grown = aLimit > 0 ? new void*[size_t(aLimit)] : nullptr;
    if (count > 0) std::memcpy(grown, items, size_t(count) * sizeof(void*));
    delete[] items;
    items = grown;
    limit = aLimit;
}

// Returns the raw memory without running a destructor, as the item's type is unknown here.
void TNSCollection::freeItem(void* item) { ::operator delete(item); }

TCollection::TCollection(ccIndex aLimit, ccIndex aDelta) {
    delta = aDelta;
    setLimit(aLimit);
}
