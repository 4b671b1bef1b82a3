// The help file: a header, the topics as objects one after another, and
// the index, an object too, after them (see README.md).
#include <algorithm>
#include <cstring>

#include "framework/help/help_base.h"

namespace {

// The magic, the length of the file after the first eight bytes and the
// place of the index.
constexpr long headerSize = 12;

}  // namespace

// --- the index -------------------------------------------------------------------------------

THelpIndex::THelpIndex() = default;
THelpIndex::THelpIndex(StreamableInit) {}

THelpIndex::~THelpIndex() { delete[] index; }

long THelpIndex::position(int i) {
    if (i < 0 || i >= size) return -1;
    return index[i];
}

void THelpIndex::add(int i, long val) {
    if (i < 0 || i > 0xFFFF) return;
    if (i >= size) {
        // Grown ten contexts at a time, the new ones without a topic.
        const int delta = 10;
        const int newSize = std::min((i + delta) / delta * delta, 0xFFFF);
        auto* grown = new long[size_t(newSize)];
        std::copy(index, index + size, grown);
        std::fill(grown + size, grown + newSize, -1L);
        delete[] index;
        index = grown;
        size = ushort(newSize);
    }
    index[i] = val;
}

void THelpIndex::write(opstream& s) {
    s << size;
    for (int i = 0; i < size; ++i) s << index[i];
}

void* THelpIndex::read(ipstream& s) {
    s >> size;
    if (s.fail()) size = 0;
    index = size == 0 ? nullptr : new long[size];
    for (int i = 0; i < size; ++i) {
        index[i] = -1;
        s >> index[i];
    }
    return this;
}

LUMORA_REGISTER_STREAMABLE(THelpIndex, RHelpIndex)

// --- the file --------------------------------------------------------------------------------

const char* THelpFile::invalidContext = "\n No help available in this context.";

THelpFile::THelpFile(fpstream& s) : stream(&s) {
    s.seekg(0, ios::end);
    fileLength = s.tellg();
    s.seekg(0);
    if (s.fail() || fileLength < 0) {
        s.error(pstream::peInvalidType);
        index = new THelpIndex;
        return;
    }
    if (fileLength == 0) {
        // A new file: topics go after the header, the index after them.
        indexPos = headerSize;
        index = new THelpIndex;
        modified = True;
        return;
    }
    long magic = 0, size = 0;
    s >> magic >> size >> indexPos;
    // Only a whole file whose index lies after its header is read; the
    // index's entries must lie between the two.
    if (s.fail() || magic != magicHeader || size != fileLength - 8 || indexPos < headerSize ||
        indexPos >= fileLength) {
        s.error(pstream::peInvalidType);
        index = new THelpIndex;
        return;
    }
    s.seekg(indexPos);
    s.ipstream::objs.removeAll();
    index = s.readOwned<THelpIndex>();
    if (index != nullptr && !s.fail() && s.tellg() != fileLength) s.error(pstream::peInvalidType);
    if (index != nullptr && !s.fail()) {
        for (int i = 0; i < index->size; ++i) {
            const long pos = index->index[i];
            if (pos != -1 && (pos < headerSize || pos >= indexPos)) {
                s.error(pstream::peInvalidType);
                break;
            }
        }
    }
    // A null pointer in place of the index is no index either.
    if (index == nullptr || s.fail()) {
        delete index;
        index = new THelpIndex;
        s.error(pstream::peInvalidType);
    }
}

THelpFile::~THelpFile() {
    if (modified) {
        stream->opstream::objs.removeAll();
        stream->seekp(indexPos);
        *stream << index;
        const long end = stream->tellp();
        stream->seekp(0);
        *stream << magicHeader << long(end - 8) << indexPos;
    }
    delete stream;
    delete index;
}

THelpTopic* THelpFile::getTopic(int i) {
    const long pos = index->position(i);
    if (pos <= 0) return invalidTopic();
    // A topic damaged on its own leaves the others readable.
    if ((stream->rdstate() & ios::badbit) == 0) stream->clear();
    stream->seekg(pos);
    // Each topic stands alone: a reference to an object read before would
    // be to one the caller may have deleted.
    stream->ipstream::objs.removeAll();
    THelpTopic* topic = stream->readOwned<THelpTopic>();
    if (topic != nullptr && !stream->fail() && stream->tellg() > indexPos) {
        delete topic;
        topic = nullptr;
        stream->error(pstream::peInvalidType);
    }
    return topic != nullptr ? topic : invalidTopic();
}

THelpTopic* THelpFile::invalidTopic() {
    auto* topic = new THelpTopic;
    auto* para = new TParagraph;
    const size_t len = std::strlen(invalidContext);
    para->text = new char[len + 1];
    std::memcpy(para->text, invalidContext, len + 1);
    para->size = ushort(len);
    para->wrap = False;
    topic->addParagraph(para);
    return topic;
}

void THelpFile::recordPositionInIndex(int i) {
    index->add(i, indexPos);
    modified = True;
}

void THelpFile::putTopic(THelpTopic* topic) {
    // A topic at the address of one deleted before is a new object, not a
    // second reference to that one.
    stream->opstream::objs.removeAll();
    stream->seekp(indexPos);
    *stream << topic;
    indexPos = stream->tellp();
    modified = True;
}
