/*
 * Turns a parsed Source into a binary help file and a C++ header of context constants.
 * writeHelpFile builds one topic at a time through makeTopic, streams it out, then reopens the
 * result to check it. contextHeader needs only the same Source and returns text.
 */
#include "tools/helpc/help_output.h"

#include <cstdio>
#include <cstring>

#include "framework/help/help_base.h"

namespace helpc {

THelpTopic* makeTopic(const Topic& t) {
    auto* topic = new THelpTopic;
    for (const Paragraph& p : t.paragraphs) {
        auto* para = new TParagraph;
        para->wrap = Boolean(p.wrap);
        para->size = ushort(p.text.size());
        // The extra byte holds the terminating null, which size leaves out.
        para->text = new char[p.text.size() + 1];
        std::memcpy(para->text, p.text.c_str(), p.text.size() + 1);
        topic->addParagraph(para);
    }
    for (const CrossRef& r : t.refs) {
        TCrossRef c;
        c.ref = r.context;
        c.offset = r.offset;
        c.length = uchar(r.length);
        topic->addCrossRef(c);
    }
    return topic;
}

bool writeHelpFile(const Source& source, const std::string& path, std::string& why) {
    std::remove(path.c_str());
    auto* stream = new fpstream(path.c_str(), ios::in | ios::out | ios::binary | ios::trunc);
    if (!stream->is_open() || stream->fail()) {
        why = "cannot create " + path;
        delete stream;
        return false;
    }
    bool good = true;
    {
        THelpFile file(*stream);
        for (const Topic& t : source.topics) {
            // Names are indexed before putTopic moves the write position on, so all names of a
            // topic lead to the same record.
            for (const Symbol& s : t.names) file.recordPositionInIndex(s.context);
            THelpTopic* topic = makeTopic(t);
            file.putTopic(topic);
            delete topic;
        }
        // Asked inside the block, because the THelpFile owns the stream and deletes it on leaving.
        good = !stream->fail();
    }
    // The index and the header are written as the file closes: read back,
    // it must open as a help file.
    if (good) {
        auto* check = new fpstream(path.c_str(), ios::in | ios::binary);
        THelpFile back(*check);
        good = !check->fail();
    }
    if (!good) {
        why = "cannot write " + path;
        // A partly written file is removed, so a failure leaves nothing to be taken for a help
        // file.
        std::remove(path.c_str());
    }
    return good;
}

std::string contextHeader(const Source& source, const std::string& sourceName) {
    std::string h = "// Help contexts of " + sourceName + ", made by lumora-helpc: edit the source, not this.\n";
    h += "#pragma once\n\n";
    for (const Topic& t : source.topics)
        for (const Symbol& s : t.names) h += "const int hc" + s.name + " = " + std::to_string(s.context) + ";\n";
    return h;
}

}  // namespace helpc
