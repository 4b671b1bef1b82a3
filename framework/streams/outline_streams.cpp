// The stream forms of the outlines (the viewer's focus, the outline's tree
// of nodes) and of the terminal views (the text a terminal holds).
#include <algorithm>
#include <memory>

#include "framework/outlines/outline.h"
#include "framework/streams/fpstream.h"
#include "framework/terminal/terminal.h"

namespace {

// Trees deeper than this are no program's outline.
constexpr int maxNodeDepth = 64;

// Nodes of one level: their number, then each node's text, whether it is
// expanded, and its children the same way.
void writeNodes(opstream& os, const TNode* first) {
    ushort count = 0;
    for (const TNode* n = first; n != nullptr; n = n->next) ++count;
    os << count;
    for (const TNode* n = first; n != nullptr; n = n->next) {
        os << n->text << static_cast<uchar>(n->expanded ? 1 : 0);
        writeNodes(os, n->childList);
    }
}

// The list read so far is kept when the stream fails, for its owner to
// delete with the rest.
TNode* readNodes(ipstream& is, int depth) {
    const ushort count = is.readWord();
    if (count != 0 && depth > maxNodeDepth) is.error(pstream::peInvalidType);
    TNode* first = nullptr;
    TNode** tail = &first;
    for (ushort i = 0; i < count && !is.fail(); ++i) {
        std::unique_ptr<char[]> text(is.readString());
        const uchar expanded = is.readByte();
        // A node is shown by its text: the null string reads as empty.
        auto* n = new TNode(text ? text.get() : "");
        n->expanded = Boolean(expanded != 0);
        *tail = n;
        tail = &n->next;
        n->childList = readNodes(is, depth + 1);
    }
    return first;
}

}  // namespace

LUMORA_NAME_STREAMABLE(TOutlineViewer)
LUMORA_REGISTER_STREAMABLE(TOutline, ROutline)
LUMORA_NAME_STREAMABLE(TTextDevice)
LUMORA_REGISTER_STREAMABLE(TTerminal, RTerminal)

TOutlineViewer::TOutlineViewer(StreamableInit) : TScroller(streamableInit) {}

void TOutlineViewer::write(opstream& os) {
    TScroller::write(os);
    os << static_cast<short>(foc);
}

void* TOutlineViewer::read(ipstream& is) {
    TScroller::read(is);
    foc = std::max<short>(static_cast<short>(is.readWord()), 0);
    return this;
}

TOutline::TOutline(StreamableInit) : TOutlineViewer(streamableInit), root(nullptr) {}

void TOutline::write(opstream& os) {
    TOutlineViewer::write(os);
    writeNodes(os, root);
}

void* TOutline::read(ipstream& is) {
    TOutlineViewer::read(is);
    TNode* old = root;
    root = readNodes(is, 0);
    while (old != nullptr) {
        TNode* n = old;
        old = n->next;
        n->next = nullptr;
        delete n;
    }
    // The size to scroll over, and the focus kept inside the tree.
    update();
    return this;
}

TTextDevice::TTextDevice(StreamableInit) : TScroller(streamableInit) {}
void TTextDevice::write(opstream& os) { TScroller::write(os); }
void* TTextDevice::read(ipstream& is) { return TScroller::read(is); }

// TTerminal: the device, the size of its buffer, and the text it holds
// (a 16-bit length and the bytes, oldest first).
TTerminal::TTerminal(StreamableInit) : TTerminal(TRect(0, 0, 0, 0), nullptr, nullptr, 2) {}

void TTerminal::write(opstream& os) {
    TTextDevice::write(os);
    const ushort length = queFront >= queBack ? ushort(queFront - queBack) : ushort(bufSize - queBack + queFront);
    os << bufSize << length;
    if (queFront >= queBack) {
        os.writeBytes(buffer + queBack, length);
    } else {
        os.writeBytes(buffer + queBack, bufSize - queBack);
        os.writeBytes(buffer, queFront);
    }
}

void* TTerminal::read(ipstream& is) {
    TTextDevice::read(is);
    const ushort size = std::max<ushort>(is.readWord(), 2);
    const ushort length = is.readWord();
    delete[] buffer;
    bufSize = size;
    buffer = new char[bufSize];
    queFront = queBack = 0;
    // One place always stays free: a full buffer would look empty.
    if (length >= bufSize) {
        is.error(pstream::peInvalidType);
        return this;
    }
    is.readBytes(buffer, length);
    if (!is.fail()) queFront = length;
    return this;
}
