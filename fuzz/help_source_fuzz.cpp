// Help sources: the input is a help source text.  A source with faults
// must name a line for each within the text; a good one must compile to a
// help file in which every name's context gives its topic back with the
// same paragraphs and references.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/help/help_base.h"
#include "fuzz/fuzz_target.h"
#include "tools/helpc/help_output.h"
#include "tools/helpc/help_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const helpc::Source s = helpc::parse(text);
    const int lastLine = int(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const helpc::Diagnostic& d : s.errors)
        if (d.line < 0 || d.line > lastLine || d.message.empty()) fuzz::broken("a fault at no line of the source");
    if (!s.errors.empty()) return 0;
    fuzz::enterScratchFolder();
    std::string why;
    if (!helpc::writeHelpFile(s, "in.hlp", why)) fuzz::broken("a good source did not compile");
    THelpFile f(*new fpstream("in.hlp", ios::in | ios::binary));
    if (f.stream->fail()) fuzz::broken("a compiled help file does not open");
    for (const helpc::Topic& topic : s.topics) {
        for (const helpc::Symbol& name : topic.names) {
            std::unique_ptr<THelpTopic> t(f.getTopic(name.context));
            if (f.stream->fail()) fuzz::broken("a compiled topic does not read");
            std::string got;
            for (TParagraph* p = t->paragraphs; p != nullptr; p = p->next) got.append(p->text, p->size);
            std::string want;
            for (const helpc::Paragraph& p : topic.paragraphs) want += p.text;
            if (got != want) fuzz::broken("a topic's text changed on its way through the file");
            if (t->getNumCrossRefs() != int(topic.refs.size())) fuzz::broken("references lost");
            for (int i = 0; i < t->getNumCrossRefs(); ++i) {
                const TCrossRef& c = t->crossRefs[i];
                const helpc::CrossRef& r = topic.refs[size_t(i)];
                if (c.ref != r.context || c.offset != r.offset || c.length != r.length)
                    fuzz::broken("a reference changed on its way through the file");
            }
        }
    }
    return 0;
}
