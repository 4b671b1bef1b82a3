// What the file list shows: one TSearchRec per file or folder, kept in a
// TFileCollection in the list's order.
#pragma once
#include "framework/collections/sorted_collection.h"
#include "machine/dos_limits.h"

struct TSearchRec {
    uchar attr;   // FA_* bits; FA_DIREC for a folder
    long time;    // packed DOS date (high word) and time (low word)
    long size;
    char name[MAXFILE];
};

// Files first, then folders, ".." last; within each, names in order
// without regard to ASCII case (then with it, so the order is total).
class TFileCollection : public TSortedCollection {
public:
    LUMORA_STREAMABLE(TFileCollection)
    TFileCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {}

    TSearchRec* at(ccIndex index) { return static_cast<TSearchRec*>(TNSCollection::at(index)); }

private:
    int compare(void* key1, void* key2) override;
    void freeItem(void* item) override;
    void writeItem(void* item, opstream& os) override;
    void* readItem(ipstream& is) override;
};
