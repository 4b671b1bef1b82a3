// Topics: their paragraphs folded to a width, their cross references
// placed on the folded lines, and their stream form.
#include <algorithm>
#include <cstring>

#include "framework/help/help_base.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A topic bigger than this is not a help file's data.
constexpr int maxRefs = 10000;

}  // namespace

TCrossRefHandler crossRefHandler = notAssigned;

void notAssigned(opstream& s, int value) { s << value; }

THelpTopic::THelpTopic() = default;
THelpTopic::THelpTopic(StreamableInit) {}

THelpTopic::~THelpTopic() {
    disposeParagraphs();
    delete[] crossRefs;
}

void THelpTopic::disposeParagraphs() {
    while (paragraphs != nullptr) {
        TParagraph* p = paragraphs;
        paragraphs = p->next;
        delete[] p->text;
        delete p;
    }
    laidOut = false;
}

void THelpTopic::addParagraph(TParagraph* p) {
    if (p == nullptr) return;
    p->next = nullptr;
    TParagraph** pp = &paragraphs;
    while (*pp != nullptr) pp = &(*pp)->next;
    *pp = p;
    laidOut = false;
}

void THelpTopic::addCrossRef(TCrossRef ref) {
    auto* grown = new TCrossRef[numRefs + 1];
    std::copy(crossRefs, crossRefs + numRefs, grown);
    grown[numRefs] = ref;
    delete[] crossRefs;
    crossRefs = grown;
    ++numRefs;
}

int THelpTopic::getNumCrossRefs() { return numRefs; }

void THelpTopic::setNumCrossRefs(int i) {
    if (i < 0) i = 0;
    auto* resized = new TCrossRef[i];
    std::copy(crossRefs, crossRefs + std::min(i, numRefs), resized);
    delete[] crossRefs;
    crossRefs = resized;
    numRefs = i;
}

void THelpTopic::setCrossRef(int i, TCrossRef& ref) {
    if (i >= 0 && i < numRefs) crossRefs[i] = ref;
}

void THelpTopic::setWidth(int aWidth) {
    aWidth = std::max(aWidth, 0);
    if (aWidth != width) laidOut = false;
    width = aWidth;
}

int THelpTopic::textLength() const {
    int n = 0;
    for (const TParagraph* p = paragraphs; p != nullptr; p = p->next) n += p->size;
    return n;
}

// Every line of the text at the width: a line ends at a line end, or, in a
// wrapping paragraph, after the last blank that lets it fit (a word longer
// than the width is cut).  Lines follow each other without a gap, so a
// place in the text is on exactly one line.
void THelpTopic::layOut() {
    if (laidOut) return;
    lines.clear();
    // No width yet: only line ends end lines.
    const int w = width > 0 ? width : 0xFFFF;
    int paraOffset = 1;
    for (const TParagraph* p = paragraphs; p != nullptr; p = p->next) {
        const char* text = p->text;
        const int size = p->size;
        int at = 0;
        while (at < size) {
            const void* nl = std::memchr(text + at, '\n', size_t(size - at));
            int len = nl != nullptr ? int(static_cast<const char*>(nl) - (text + at)) + 1 : size - at;
            const int visible = nl != nullptr ? len - 1 : len;
            if (p->wrap && visible > w) {
                int j = at + w;  // the first character that does not fit
                while (j > at && !isBlank(text[j])) --j;
                len = j == at ? w : j - at + 1;
            }
            lines.push_back({p, at, len, paraOffset + at});
            at += len;
        }
        paraOffset += size;
    }
    laidOut = true;
}

int THelpTopic::numLines() {
    layOut();
    return int(lines.size());
}

bool THelpTopic::lineSpan(int line, int& offset, int& length) {
    layOut();
    if (line < 1 || line > int(lines.size())) return false;
    offset = lines[size_t(line - 1)].offset;
    length = lines[size_t(line - 1)].length;
    return true;
}

char* THelpTopic::getLine(int line, char* buffer, int buflen) {
    if (buffer == nullptr || buflen <= 0) return buffer;
    buffer[0] = '\0';
    layOut();
    if (line < 1 || line > int(lines.size())) return buffer;
    const Line& l = lines[size_t(line - 1)];
    int n = l.length;
    if (n > 0 && l.para->text[l.start + n - 1] == '\n') --n;
    n = std::min(n, buflen - 1);
    std::memcpy(buffer, l.para->text + l.start, size_t(n));
    buffer[n] = '\0';
    return buffer;
}

void THelpTopic::getCrossRef(int i, TPoint& loc, uchar& length, int& ref) {
    loc = TPoint{0, 0};
    length = 0;
    ref = 0;
    if (i < 0 || i >= numRefs) return;
    const TCrossRef& c = crossRefs[i];
    layOut();
    // The line holding its first character (lines are in offset order).
    auto it = std::upper_bound(lines.begin(), lines.end(), c.offset,
                               [](int off, const Line& l) { return off < l.offset; });
    if (it != lines.begin()) {
        --it;
        loc.x = short(c.offset - it->offset);
        loc.y = short(it - lines.begin() + 1);
    }
    length = c.length;
    ref = c.ref;
}

// The stream form, in the reference's order: the number of paragraphs,
// each one's size, wrap flag and characters; the number of references,
// each one's context, offset and length.
void THelpTopic::writeParagraphs(opstream& s) {
    int count = 0;
    for (TParagraph* p = paragraphs; p != nullptr; p = p->next) ++count;
    s << count;
    for (TParagraph* p = paragraphs; p != nullptr; p = p->next) {
        s << int(p->size) << int(p->wrap ? 1 : 0);
        s.writeBytes(p->text, p->size);
    }
}

void THelpTopic::writeCrossRefs(opstream& s) {
    s << numRefs;
    for (int i = 0; i < numRefs; ++i) {
        if (crossRefHandler != nullptr) crossRefHandler(s, crossRefs[i].ref);
        else notAssigned(s, crossRefs[i].ref);
        s << crossRefs[i].offset << crossRefs[i].length;
    }
}

void THelpTopic::write(opstream& s) {
    writeParagraphs(s);
    writeCrossRefs(s);
}

void THelpTopic::readParagraphs(ipstream& s) {
    int count = 0;
    s >> count;
    if (count < 0) s.error(pstream::peInvalidType);
    TParagraph** pp = &paragraphs;
    for (; count > 0 && !s.fail(); --count) {
        int size = 0, wrap = 0;
        s >> size >> wrap;
        if (s.fail()) break;
        // A zero byte would cut a line where the writer did not.
        if (size < 0 || (wrap != 0 && wrap != 1)) {
            s.error(pstream::peInvalidType);
            break;
        }
        auto* p = new TParagraph;
        p->size = ushort(size);
        p->wrap = Boolean(wrap != 0);
        p->text = new char[size_t(size) + 1];
        p->text[size] = '\0';
        *pp = p;
        pp = &p->next;
        s.readBytes(p->text, p->size);
        if (!s.fail() && std::memchr(p->text, '\0', p->size) != nullptr) s.error(pstream::peInvalidType);
    }
    laidOut = false;
}

void THelpTopic::readCrossRefs(ipstream& s) {
    int count = 0;
    s >> count;
    if (s.fail()) return;
    if (count < 0 || count > maxRefs) {
        s.error(pstream::peInvalidType);
        return;
    }
    crossRefs = new TCrossRef[count];
    numRefs = count;
    const int total = textLength();
    for (int i = 0; i < count && !s.fail(); ++i) {
        TCrossRef& c = crossRefs[i];
        s >> c.ref >> c.offset >> c.length;
        // A reference outside the text would be drawn on no line.
        if (!s.fail() && (c.offset < 1 || c.length == 0 || c.offset + c.length - 1 > total))
            s.error(pstream::peInvalidType);
    }
}

void* THelpTopic::read(ipstream& s) {
    readParagraphs(s);
    readCrossRefs(s);
    return this;
}

LUMORA_REGISTER_STREAMABLE(THelpTopic, RHelpTopic)
