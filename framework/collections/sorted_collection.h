// Sorted collections: kept in the order of a key compared by compare();
// TStringCollection holds C strings made with newStr.
#pragma once
#include "framework/collections/collection.h"

class TNSSortedCollection : public virtual TNSCollection {
public:
    TNSSortedCollection(ccIndex aLimit, ccIndex aDelta);

    // True when an item with this key is there; index is where it is (the
    // first of equal keys) or where it would go.
    virtual Boolean search(void* key, ccIndex& index);
    ccIndex indexOf(void* item) override;
    // Puts the item where its key belongs; an item whose key is there
    // already goes in only with duplicates set (in front of its equals).
    // Returns the index it went to or of the equal item that kept it out.
    ccIndex insert(void* item) override;

    Boolean duplicates = False;
    virtual void* keyOf(void* item) { return item; }

protected:
    TNSSortedCollection() = default;

private:
    virtual int compare(void* key1, void* key2) = 0;
};

class TSortedCollection : public TNSSortedCollection, public TCollection {
public:
    TSortedCollection(ccIndex aLimit, ccIndex aDelta);

protected:
    void write(opstream&) override;
    void* read(ipstream&) override;
};

class TStringCollection : public TSortedCollection {
public:
    LUMORA_STREAMABLE(TStringCollection)
    TStringCollection(ccIndex aLimit, ccIndex aDelta);

private:
    int compare(void* key1, void* key2) override;
    void freeItem(void* item) override;

protected:
    void writeItem(void* item, opstream& os) override;
    void* readItem(ipstream& is) override;
};
