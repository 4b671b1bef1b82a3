// Collections: growable arrays of untyped item pointers.  TNSCollection
// holds them; TCollection is the one that will also stream its items.
#pragma once
#include <climits>

#include "framework/support/object.h"
#include "framework/streams/streamable.h"
#include "framework/support/types.h"

typedef int ccIndex;
typedef Boolean (*ccTestFunc)(void*, void*);
typedef void (*ccAppFunc)(void*, void*);

const ccIndex ccNotFound = -1;
const ccIndex maxCollectionSize = ccIndex(INT_MAX / sizeof(void*));

// Codes handed to TNSCollection::error.
const ccIndex coIndexError = 1;  // an index outside 0..count-1
const ccIndex coOverflow = 2;    // no room left and delta 0, or past maxCollectionSize

class TNSCollection : public TObject {
public:
    TNSCollection(ccIndex aLimit, ccIndex aDelta);
    // Frees the item array only: the items are freed by shutDown, which
    // TObject::destroy runs, when shouldDelete is set.
    ~TNSCollection() override;
    TNSCollection(const TNSCollection&) = delete;
    TNSCollection& operator=(const TNSCollection&) = delete;

    void shutDown() override;

    void* at(ccIndex index);
    virtual ccIndex indexOf(void* item);

    void atFree(ccIndex index);
    void atRemove(ccIndex index);
    void remove(void* item);
    void removeAll();
    void free(void* item);
    void freeAll();

    void atInsert(ccIndex index, void* item);
    void atPut(ccIndex index, void* item);
    virtual ccIndex insert(void* item);

    // Called with coIndexError or coOverflow and the offending index; the
    // default prints what went wrong and ends the program with 212 - code.
    // An override that returns leaves the collection unchanged (at gives
    // null).
    virtual void error(ccIndex code, ccIndex info);

    void* firstThat(ccTestFunc Test, void* arg);
    void* lastThat(ccTestFunc Test, void* arg);
    void forEach(ccAppFunc action, void* arg);

    // Removes the null items.
    void pack();
    virtual void setLimit(ccIndex aLimit);

    ccIndex getCount() { return count; }

protected:
    // For classes deriving through the virtual base: their constructors
    // set delta and the limit themselves.
    TNSCollection();

    void** items = nullptr;
    ccIndex count = 0;
    ccIndex limit = 0;
    ccIndex delta = 0;
    Boolean shouldDelete = True;

private:
    // Frees one item; the default releases the storage of an item made
    // with new without running a destructor, so collections of objects
    // with destructors override it.
    virtual void freeItem(void* item);
};

class TCollection : public virtual TNSCollection, public TStreamable {
public:
    TCollection(ccIndex aLimit, ccIndex aDelta);

protected:
    TCollection() = default;
    // A collection's stream form is its counts and then each item in the
    // form readItem/writeItem give; a collection of items of no known form
    // refuses to be written.
    const char* streamableName() const override { return "TCollection"; }
    void write(opstream&) override;
    void* read(ipstream&) override;
    virtual void writeItem(void* item, opstream& os);
    virtual void* readItem(ipstream& is);
};
