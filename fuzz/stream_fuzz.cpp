// Object streams: the input is a stream file read as one object.  A
// refused stream must give no object; an accepted one must write back and
// read again to the same bytes, and take its own data record.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "framework/tv.h"
#include "fuzz/fuzz_target.h"

namespace {

std::string bytesOf(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The object read from `path`, or nullptr when the stream refused it.
TStreamable* readOne(const char* path) {
    ifpstream is(path, ios::in | ios::binary);
    TStreamable* t = is.readObject();
    if (is.fail() && t != nullptr) fuzz::broken("a failed stream gave an object");
    return t;
}

std::string writeOne(TStreamable* t, const char* path) {
    {
        ofpstream os(path, ios::out | ios::binary);
        os << t;
    }
    return bytesOf(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    {
        std::ofstream("in.stm", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::unique_ptr<TStreamable> first(readOne("in.stm"));
    if (!first) return 0;
    const std::string once = writeOne(first.get(), "once.stm");
    std::unique_ptr<TStreamable> second(readOne("once.stm"));
    if (!second) fuzz::broken("an object read could not be read again after writing");
    if (writeOne(second.get(), "twice.stm") != once) fuzz::broken("writing again changed the stream");
    if (auto* v = dynamic_cast<TView*>(second.get())) {
        std::string rec(v->dataSize() + 16, '\0');
        v->getData(rec.data());
        v->setData(rec.data());
    }
    return 0;
}
