// Object streams: the input is a stream file read as one object.  A
// refused stream must give no object; an accepted one must write back and
// read again to the same bytes (the copies kept out of the folder the
// stream may read), and take its own data record.  The same
// bytes are then opened as a resource file and every key's object got.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// The copies written back go to a folder of their own: a stream read may
// look at the current folder (a file dialog lists it, a file editor loads
// a file of it), and must find it the same on the second read.
const std::string& outFolder() {
    // Never destroyed: the folder is removed at exit, after static objects go.
    static const std::string* folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        auto* path = new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/lumora-fuzz-out-XXXXXX");
        if (::mkdtemp(path->data()) == nullptr) fuzz::broken("no folder for the copies");
        std::atexit([] {
            for (const char* name : {"/once.stm", "/twice.stm"}) std::remove((outFolder() + name).c_str());
            ::rmdir(outFolder().c_str());
        });
        return path;
    }();
    return *folder;
}

// Collections free their items only when destroyed as framework objects.
struct Dispose {
    void operator()(TStreamable* t) const {
        if (auto* c = dynamic_cast<TNSCollection*>(t)) TObject::destroy(c);
        else delete t;
    }
};
using Owned = std::unique_ptr<TStreamable, Dispose>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    {
        std::ofstream("in.stm", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    {
        TResourceFile res(new fpstream("in.stm", ios::in | ios::out | ios::binary | ios::nocreate));
        for (short i = 0; i < res.count(); ++i) {
            if (res.keyAt(i) == nullptr) fuzz::broken("a key of the index is missing");
            Owned t(static_cast<TStreamable*>(res.get(res.keyAt(i))));
        }
    }
    Owned first(readOne("in.stm"));
    if (!first) return 0;
    const std::string oncePath = outFolder() + "/once.stm";
    const std::string once = writeOne(first.get(), oncePath.c_str());
    Owned second(readOne(oncePath.c_str()));
    if (!second) fuzz::broken("an object read could not be read again after writing");
    if (writeOne(second.get(), (outFolder() + "/twice.stm").c_str()) != once)
        fuzz::broken("writing again changed the stream");
    if (auto* v = dynamic_cast<TView*>(second.get())) {
        std::string rec(v->dataSize() + 16, '\0');
        v->getData(rec.data());
        v->setData(rec.data());
    }
    return 0;
}
