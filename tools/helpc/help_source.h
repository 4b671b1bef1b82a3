// The help source text: topics introduced by .topic lines, their text in
// paragraphs, and {text:Topic} cross references, read into topics ready to
// be written as a help file.
#pragma once
#include <string>
#include <vector>

namespace helpc {

struct Paragraph {
    bool wrap = false;
    std::string text;  // each line ended by '\n'
};

struct CrossRef {
    std::string target;  // a topic's name
    int line = 0;        // where it was written
    int offset = 0;      // from 1, over the topic's text
    int length = 0;
    int context = 0;     // the target's, once every topic is known
};

// One name of a topic and the help context it stands for.
struct Symbol {
    std::string name;
    int context = 0;
    int line = 0;
};

struct Topic {
    int line = 0;  // of its .topic line
    std::vector<Symbol> names;
    std::vector<Paragraph> paragraphs;
    std::vector<CrossRef> refs;
};

struct Diagnostic {
    int line = 0;
    std::string message;
};

struct Source {
    std::vector<Topic> topics;
    std::vector<Diagnostic> errors;  // in line order; empty when the source is good
};

// Reads the whole text.  Every fault is reported with its line; the
// topics are only to be written when there is none.
Source parse(const std::string& text);

}  // namespace helpc
