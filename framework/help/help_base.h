// The help file and what it holds: topics of paragraphs with cross
// references to other topics, and the index from help contexts to the
// places of the topics in the file.
#pragma once
#include <vector>

#include "framework/streams/fpstream.h"
#include "framework/support/geometry.h"
#include "framework/support/object.h"
#include "framework/support/types.h"

// "FBHF" in the file's first four bytes.
const long magicHeader = 0x46484246L;

// A run of topic text.  A wrapping paragraph is refolded to the viewer's
// width; another keeps its lines as they are ('\n' ends each).
class TParagraph {
public:
    TParagraph() = default;
    TParagraph* next = nullptr;
    Boolean wrap = False;
    ushort size = 0;
    char* text = nullptr;  // `size` characters (and a terminating zero of ours)
};

// A reference from the characters at `offset` (counted from 1 over the
// topic's text, paragraph after paragraph) for `length` characters to the
// topic of context `ref`.
class TCrossRef {
public:
    TCrossRef() = default;
    int ref = 0;
    int offset = 0;
    uchar length = 0;
};

typedef void (*TCrossRefHandler)(opstream&, int);

class THelpTopic : public TObject, public TStreamable {
public:
    LUMORA_STREAMABLE(THelpTopic)
    THelpTopic();
    ~THelpTopic() override;
    THelpTopic(const THelpTopic&) = delete;
    THelpTopic& operator=(const THelpTopic&) = delete;

    void addCrossRef(TCrossRef ref);
    // Takes the paragraph (it must have been made with new, its text with
    // new char[]); it goes after those already there.
    void addParagraph(TParagraph* p);
    // Reference i (from 0): where its text starts at the current width
    // (loc.x the column from 0, loc.y the line from 1, as getLine counts),
    // its length and the context it leads to.
    void getCrossRef(int i, TPoint& loc, uchar& length, int& ref);
    // Line `line` (from 1) at the current width, without its line end, cut
    // to buflen - 1 characters; "" past the last line.
    char* getLine(int line, char* buffer, int buflen);
    int getNumCrossRefs();
    int numLines();
    void setCrossRef(int i, TCrossRef& ref);
    void setNumCrossRefs(int i);
    // The width to fold wrapping paragraphs to; 0 (the start) folds none.
    void setWidth(int aWidth);

    TParagraph* paragraphs = nullptr;
    int numRefs = 0;
    TCrossRef* crossRefs = nullptr;

    // Where line `line` (from 1) starts, counted from 1 over the text like
    // a reference's offset, and its length (line end included); false past
    // the last line.  The viewer matches references to lines with it.
    bool lineSpan(int line, int& offset, int& length);
    // The whole text's length, paragraphs added up.
    int textLength() const;

private:
    struct Line {
        const TParagraph* para;
        int start;   // in the paragraph's text, from 0
        int length;  // line end included
        int offset;  // of its first character over the whole text, from 1
    };
    void layOut();
    void readParagraphs(ipstream& s);
    void readCrossRefs(ipstream& s);
    void writeParagraphs(opstream& s);
    void writeCrossRefs(opstream& s);
    void disposeParagraphs();

    int width = 0;
    bool laidOut = false;
    std::vector<Line> lines;
};

// The place in the file of each context's topic; -1 where there is none.
class THelpIndex : public TObject, public TStreamable {
public:
    LUMORA_STREAMABLE(THelpIndex)
    THelpIndex();
    ~THelpIndex() override;
    THelpIndex(const THelpIndex&) = delete;
    THelpIndex& operator=(const THelpIndex&) = delete;

    long position(int i);
    void add(int i, long val);

    ushort size = 0;
    long* index = nullptr;
};

// A help file on a stream it owns: read topics by context, or (a help
// compiler) record topics and write the index when it is destroyed.
class THelpFile : public TObject {
    static const char* invalidContext;

public:
    // An empty stream becomes a new help file.  A stream that is not a help
    // file, or whose index is damaged, fails (pstream::error) and shows no
    // topics; it is never written to.
    explicit THelpFile(fpstream& s);
    ~THelpFile() override;
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    // The topic of context i, the caller's to delete; a topic saying there
    // is no help when the file has none for i or its data is damaged (the
    // stream then fails).
    THelpTopic* getTopic(int i);
    THelpTopic* invalidTopic();
    // The next topic put will be the one of context i.
    void recordPositionInIndex(int i);
    void putTopic(THelpTopic* topic);

    fpstream* stream;
    Boolean modified = False;

    THelpIndex* index = nullptr;
    long indexPos = 0;

private:
    long fileLength = 0;
};

// The compiler's hook for references written before their topic's number
// is known; notAssigned (the default) writes the number as it is.
void notAssigned(opstream& s, int value);
extern TCrossRefHandler crossRefHandler;
