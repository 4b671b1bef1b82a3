/*
 * Keeps streamable objects under string keys in one stream: a header, the objects, then the index
 * that finds them. Opening loads the index into memory; get and put look a key up there and seek
 * to the object's place, and flush writes index and header back after a change. Positions count
 * from basePos, where the stream stood when it was handed over. Once the stream has failed, get,
 * put and flush do nothing. The string lists at the end are separate and share one written form.
 */
#include "framework/resources/resource_file.h"

#include <cstring>
#include <memory>

namespace {

// A resource file starts with this and the place of its index.
constexpr char magic[4] = {'L', 'R', 'E', 'S'};
constexpr long headerSize = 8;
constexpr std::size_t maxString = 255;

}  // namespace

// The index.
LUMORA_REGISTER_STREAMABLE(TResourceCollection, RResourceCollection)

TResourceCollection::TResourceCollection(short aLimit, short aDelta) : TStringCollection(aLimit, aDelta) {}
TResourceCollection::TResourceCollection(StreamableInit) : TStringCollection(streamableInit) {}
void* TResourceCollection::keyOf(void* item) { return static_cast<TResourceItem*>(item)->key; }

void TResourceCollection::freeItem(void* item) {
    auto* r = static_cast<TResourceItem*>(item);
    if (r == nullptr) return;
    delete[] r->key;
    delete r;
}

void TResourceCollection::write(opstream& os) { TStringCollection::write(os); }
void* TResourceCollection::read(ipstream& is) { return TStringCollection::read(is); }

void TResourceCollection::writeItem(void* item, opstream& os) {
    const auto* r = static_cast<const TResourceItem*>(item);
    os << r->pos << r->size << r->key;
}

// An item without a key is an error but is still returned, since TCollection::read inserts it even
// then and so can free it. The key starts as null so that freeing also works when reading stops
// early.
void* TResourceCollection::readItem(ipstream& is) {
    auto* r = new TResourceItem{0, 0, nullptr};
    is >> r->pos >> r->size;
    r->key = is.readString();
    if (r->key == nullptr && !is.fail()) is.error(pstream::peInvalidType);
    return r;
}

// The file.
TResourceFile::TResourceFile(fpstream* aStream) : stream(aStream), index(new TResourceCollection(0, 8)) { open(); }

void TResourceFile::open() {
    if (stream == nullptr || stream->fail()) return;
    basePos = stream->tellp();
    stream->seekg(0, ios::end);
    const long size = stream->tellg() - basePos;
    if (size <= 0) {
        // A new file: the header and an empty index.
        indexPos = headerSize;
        // Makes flush write the header and index even if nothing is ever put.
        modified = True;
        return;
    }
    stream->seekg(basePos);
    char found[4] = {};
    stream->readBytes(found, sizeof found);
    indexPos = static_cast<long>(stream->readLong());
    if (stream->fail() || std::memcmp(found, magic, sizeof magic) != 0 || indexPos < headerSize ||
        indexPos >= size) {
        stream->error(pstream::peInvalidType);
        return;
    }
    stream->seekg(basePos + indexPos);
    TResourceCollection* read = nullptr;
    *stream >> read;
    bool sane = read != nullptr && !stream->fail();
    for (short i = 0; sane && i < read->getCount(); ++i) {
        const auto* r = static_cast<const TResourceItem*>(read->at(i));
        // Objects lie between header and index: with the index at 48, an object at 8 may have size
        // 40 but not 41.
        sane = r->pos >= headerSize && r->size >= 0 && r->pos + r->size <= indexPos;
    }
    // Until every entry has passed, the constructor's empty index stays in place, so a rejected
    // file counts 0 objects.
    if (!sane) {
        TObject::destroy(read);
        stream->error(pstream::peInvalidType);
        return;
    }
    TObject::destroy(index);
    index = read;
    stream->ipstream::objs.removeAll();
}

TResourceFile::~TResourceFile() {
    flush();
    TObject::destroy(index);
    delete stream;
}

short TResourceFile::count() { return static_cast<short>(index->getCount()); }

const char* TResourceFile::keyAt(short i) {
    return i >= 0 && i < index->getCount() ? static_cast<TResourceItem*>(index->at(i))->key : nullptr;
}

void TResourceFile::remove(const char* key) {
    ccIndex i = 0;
    if (key != nullptr && index->search(const_cast<char*>(key), i)) {
        index->atFree(i);
        // Only the index entry goes; the object's bytes stay in the stream, and switchTo leaves
        // them behind.
        modified = True;
    }
}

void* TResourceFile::get(const char* key) {
    ccIndex i = 0;
    if (stream == nullptr || stream->fail() || key == nullptr || !index->search(const_cast<char*>(key), i))
        return nullptr;
    const auto* r = static_cast<const TResourceItem*>(index->at(i));
    stream->seekg(basePos + r->pos);
    // Each object is read by itself, so nothing noted during an earlier read may be taken for a
    // part of this one.
    stream->ipstream::objs.removeAll();
    TStreamable* t = stream->readObject();
    stream->ipstream::objs.removeAll();
    // The object ends where the index says, or the file is not what it was.
    if (t != nullptr && stream->tellg() != basePos + r->pos + r->size) {
        delete t;
        stream->error(pstream::peInvalidType);
        return nullptr;
    }
    return t;
}

void TResourceFile::put(TStreamable* item, const char* key) {
    if (stream == nullptr || stream->fail() || key == nullptr) return;
    ccIndex i = 0;
    TResourceItem* r;
    if (index->search(const_cast<char*>(key), i)) {
        r = static_cast<TResourceItem*>(index->at(i));
    } else {
        // The failed search left in i the place that keeps the keys sorted.
        r = new TResourceItem{0, 0, newStr(key)};
        index->atInsert(i, r);
    }
    r->pos = indexPos;
    // The object goes where the index was written, so flush has to write the index again behind
    // it. A replaced object is not overwritten; its entry just moves to the new copy.
    stream->seekp(basePos + indexPos);
    stream->opstream::objs.removeAll();
    *stream << item;
    stream->opstream::objs.removeAll();
    indexPos = stream->tellp() - basePos;
    // An object written from 48 to 78 gets size 30, which get checks after reading.
    r->size = indexPos - r->pos;
    modified = True;
}

void TResourceFile::flush() {
    if (!modified || stream == nullptr || stream->fail()) return;
    // indexPos stays at the start of the index, so the next put begins there and leaves no old
    // index between objects.
    stream->seekp(basePos + indexPos);
    *stream << static_cast<TStreamable*>(index);
    stream->opstream::objs.removeAll();
    stream->seekp(basePos);
    stream->writeBytes(magic, sizeof magic);
    stream->writeLong(static_cast<uint32_t>(indexPos));
    modified = False;
}

fpstream* TResourceFile::switchTo(fpstream* aStream, Boolean) {
    if (aStream == nullptr) return nullptr;
    TResourceFile copy(aStream);
    for (short i = 0; i < count(); ++i) {
        std::unique_ptr<TStreamable> t(static_cast<TStreamable*>(get(keyAt(i))));
        if (t) copy.put(t.get(), keyAt(i));
    }
    copy.flush();
    // The copy's place and index become this file's.
    fpstream* old = stream;
    stream = aStream;
    basePos = copy.basePos;
    indexPos = copy.indexPos;
    // The copy's destructor now frees the old index; with its stream null it neither flushes nor
    // deletes the stream this file has taken over.
    std::swap(index, copy.index);
    copy.stream = nullptr;
    modified = False;
    return old;
}

// String lists.  The form: the number of strings, then each key and its
// string, in key order.
LUMORA_REGISTER_STREAMABLE(TStringList, RStringList)

namespace {

void writeStrings(opstream& os, const std::map<ushort, std::string>& strings) {
    os << static_cast<ushort>(strings.size());
    for (const auto& [key, s] : strings) os << key << s.c_str();
}

}  // namespace

TStringList::TStringList(StreamableInit) {}
void TStringList::write(opstream& os) { writeStrings(os, strings_); }
void* TStringList::read(ipstream& is) {
    const ushort n = is.readWord();
    for (ushort i = 0; i < n && !is.fail(); ++i) {
        const ushort key = is.readWord();
        char s[maxString + 1];
        is.readString(s, sizeof s);
        strings_[key] = s;
    }
    return this;
}

void TStringList::get(char* dest, ushort key) {
    if (dest == nullptr) return;
    const auto it = strings_.find(key);
    std::strcpy(dest, it == strings_.end() ? "" : it->second.c_str());
}

TStrListMaker::TStrListMaker(ushort, ushort) {}
void TStrListMaker::put(ushort key, char* str) {
    // A string of 300 characters keeps 255, which with the ending null just fills the buffer in
    // TStringList::read. Null is stored as an empty string.
    strings_[key] = std::string(str != nullptr ? str : "").substr(0, maxString);
}
void TStrListMaker::write(opstream& os) { writeStrings(os, strings_); }
