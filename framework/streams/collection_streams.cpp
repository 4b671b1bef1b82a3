// The stream forms of the collections.
#include <memory>

#include "framework/collections/sorted_collection.h"
#include "framework/streams/fpstream.h"

void TCollection::writeItem(void*, opstream& os) { os.setstate(ios::failbit); }
void* TCollection::readItem(ipstream& is) {
    is.error(pstream::peInvalidType);
    return nullptr;
}

void TCollection::write(opstream& os) {
    os << static_cast<ushort>(count) << static_cast<ushort>(limit) << static_cast<ushort>(delta);
    for (ccIndex i = 0; i < count && !os.fail(); ++i) writeItem(items[i], os);
}

void* TCollection::read(ipstream& is) {
    const ushort n = is.readWord();
    const ushort aLimit = is.readWord();
    delta = is.readWord();
    freeAll();
    setLimit(aLimit > n ? aLimit : n);
    for (ushort i = 0; i < n && !is.fail(); ++i) {
        void* item = readItem(is);
        // Kept in the order written: a sorted collection was sorted then.
        // A half-read item is kept too, for the collection to free.
        if (!is.fail() || item != nullptr) atInsert(count, item);
    }
    return this;
}

void TSortedCollection::write(opstream& os) {
    TCollection::write(os);
    os << static_cast<uchar>(duplicates ? 1 : 0);
}

void* TSortedCollection::read(ipstream& is) {
    TCollection::read(is);
    duplicates = is.readByte() != 0;
    return this;
}

LUMORA_REGISTER_STREAMABLE(TStringCollection, RStringCollection)

TStringCollection::TStringCollection(StreamableInit) : TStringCollection(0, 10) {}
void TStringCollection::write(opstream& os) { TSortedCollection::write(os); }
void* TStringCollection::read(ipstream& is) { return TSortedCollection::read(is); }
void TStringCollection::writeItem(void* item, opstream& os) { os.writeString(static_cast<const char*>(item)); }
void* TStringCollection::readItem(ipstream& is) {
    char* s = is.readString();
    // The collection's items are strings; the null string reads as empty.
    return s != nullptr || is.fail() ? s : newStr("");
}
