// Help files: the input is a help file.  Every topic of its index (and a
// few contexts it lacks) is read and laid out at several widths; each
// reference must sit on a line of its topic, inside that line's text.  A
// topic read whole must write into a new help file and read back the same.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/help/help_base.h"
#include "fuzz/fuzz_target.h"

namespace {

std::vector<std::string> lines(THelpTopic& t, int width) {
    t.setWidth(width);
    std::vector<std::string> out;
    char buf[256];
    for (int i = 1; i <= t.numLines(); ++i) out.push_back(t.getLine(i, buf, sizeof buf));
    return out;
}

void checkRefs(THelpTopic& t) {
    for (int width : {1, 7, 46, 0}) {
        t.setWidth(width);
        const int n = t.numLines();
        for (int i = 0; i < t.getNumCrossRefs(); ++i) {
            TPoint loc{};
            uchar length = 0;
            int ref = 0;
            t.getCrossRef(i, loc, length, ref);
            int offset = 0, lineLength = 0;
            if (loc.y < 1 || loc.y > n || !t.lineSpan(loc.y, offset, lineLength))
                fuzz::broken("a reference on no line of its topic");
            if (loc.x < 0 || loc.x >= lineLength) fuzz::broken("a reference outside its line");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchFolder();
    std::ofstream("in.hlp", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    THelpFile f(*new fpstream("in.hlp", ios::in | ios::binary));
    const bool opened = !f.stream->fail();
    std::vector<int> contexts = {0, 1, 2, -1, 65535};
    for (int i = 0; i < f.index->size && i < 2000; ++i)
        if (f.index->position(i) > 0) contexts.push_back(i);
    for (int context : contexts) {
        std::unique_ptr<THelpTopic> t(f.getTopic(context));
        if (t == nullptr) fuzz::broken("no topic, not even the one saying there is no help");
        const bool whole = opened && !f.stream->fail() && f.index->position(context) > 0;
        checkRefs(*t);
        if (!whole) continue;
        {
            THelpFile out(*new fpstream("out.hlp", ios::in | ios::out | ios::binary | ios::trunc));
            out.recordPositionInIndex(7);
            out.putTopic(t.get());
        }
        THelpFile back(*new fpstream("out.hlp", ios::in | ios::binary));
        std::unique_ptr<THelpTopic> again(back.getTopic(7));
        if (back.stream->fail()) fuzz::broken("a topic read could not be read again after writing");
        if (lines(*again, 30) != lines(*t, 30) || again->getNumCrossRefs() != t->getNumCrossRefs())
            fuzz::broken("writing a topic again changed it");
    }
    return 0;
}
