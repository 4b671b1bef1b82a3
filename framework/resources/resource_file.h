// Files of named streamable objects (dialogs, menus, string lists) a
// program keeps apart from its code, and the numbered string lists.
#pragma once
#include <map>
#include <string>

#include "framework/collections/sorted_collection.h"
#include "framework/streams/fpstream.h"

// Where one object lies in the file.
struct TResourceItem {
    long pos;
    long size;
    char* key;
};

// The index of a resource file, sorted by key.
class TResourceCollection : public TStringCollection {
public:
    LUMORA_STREAMABLE(TResourceCollection)
    TResourceCollection(short aLimit, short aDelta);
    void* keyOf(void* item) override;

private:
    void freeItem(void* item) override;

protected:
    void writeItem(void* item, opstream& os) override;
    void* readItem(ipstream& is) override;
};

class TResourceFile : public TObject {
public:
    // Takes the stream, open for reading and writing; an empty file
    // becomes an empty resource file.  A file that is not one fails the
    // stream and has no objects.
    explicit TResourceFile(fpstream* aStream);
    ~TResourceFile() override;  // flushes, then deletes the stream
    TResourceFile(const TResourceFile&) = delete;
    TResourceFile& operator=(const TResourceFile&) = delete;

    short count();
    void remove(const char* key);
    void flush();
    // A new object read from the file, the caller's; nullptr when there is
    // no such key or its data is not a whole object.
    void* get(const char* key);
    const char* keyAt(short i);
    void put(TStreamable* item, const char* key);
    // Copies every object into `aStream` and goes on there; returns the
    // file's stream before, for the caller to delete.  `pack` is accepted:
    // the copy always leaves out replaced objects.
    fpstream* switchTo(fpstream* aStream, Boolean pack);

protected:
    fpstream* stream;
    Boolean modified = False;
    long basePos = 0;
    long indexPos = 0;
    TResourceCollection* index;

private:
    void open();
};

// One run of consecutive keys in a string list.
struct TStrIndexRec {
    TStrIndexRec() : key(0), count(0), offset(0) {}
    ushort key;
    ushort count;
    ushort offset;
};

// Numbered strings read from a stream (written by TStrListMaker).
class TStringList : public TObject, public TStreamable {
public:
    LUMORA_STREAMABLE(TStringList)
    ~TStringList() override = default;
    // Copies the string of `key` into `dest` (at least 256 bytes: no
    // string is longer than 255); an unknown key gives "".
    void get(char* dest, ushort key);

private:
    std::map<ushort, std::string> strings_;
};

// Collects numbered strings and writes them as a TStringList.
class TStrListMaker : public TObject, public TStreamable {
public:
    // The sizes are the era's buffer sizes; strings are kept without them.
    TStrListMaker(ushort aStrSize, ushort aIndexSize);
    // Strings longer than 255 characters are cut to 255.
    void put(ushort key, char* str);

protected:
    const char* streamableName() const override { return TStringList::name; }
    void write(opstream& os) override;
    void* read(ipstream&) override { return this; }

private:
    std::map<ushort, std::string> strings_;
};
