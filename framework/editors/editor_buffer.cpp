// The editor's text: a gap buffer whose gap is always at the cursor, lines
// ended by CR LF, LF or a lone CR, and the moves over it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "framework/editors/editor.h"
#include "machine/dos.h"

namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

char TEditor::bufChar(uint p) { return buffer[p < curPtr ? p : p + gapLen]; }

uint TEditor::bufPtr(uint p) { return p < curPtr ? p : p + gapLen; }

std::string TEditor::text() {
    std::string s(buffer, curPtr);
    s.append(buffer + curPtr + gapLen, bufLen - curPtr);
    return s;
}

void TEditor::initBuffer() {
    // The machine's memory is what the program may use, as on the PC.
    buffer = bufSize <= machine::coreleft() ? new (std::nothrow) char[bufSize > 0 ? bufSize : 1] : nullptr;
}

void TEditor::doneBuffer() {
    delete[] buffer;
    buffer = nullptr;
}

// A plain editor's buffer has the size it was made with.
Boolean TEditor::setBufSize(uint newSize) { return newSize <= bufSize; }

void TEditor::moveGap(uint p) {
    if (p < curPtr) {
        std::memmove(buffer + p + gapLen, buffer + p, curPtr - p);
    } else if (p > curPtr) {
        std::memmove(buffer + curPtr, buffer + curPtr + gapLen, p - curPtr);
    }
    curPtr = p;
}

// Line breaks in [from, to): each LF, and each CR not followed by an LF.
uint TEditor::lineCount(uint from, uint to) {
    uint count = 0;
    auto scan = [&](const char* begin, const char* end) {
        for (const char* q = begin; q < end;) {
            const void* lf = std::memchr(q, '\n', size_t(end - q));
            const char* stop = lf ? static_cast<const char*>(lf) : end;
            for (const char* cr = q; cr < stop;) {
                const void* found = std::memchr(cr, '\r', size_t(stop - cr));
                if (!found) break;
                cr = static_cast<const char*>(found);
                // A CR right before the LF that ends this stretch is part of it.
                if (cr + 1 != stop || !lf) ++count;
                ++cr;
            }
            if (!lf) break;
            ++count;
            q = stop + 1;
        }
    };
    if (from >= to) return 0;
    if (from < curPtr) scan(buffer + from, buffer + std::min(to, curPtr));
    if (to > curPtr) {
        const uint start = std::max(from, curPtr);
        scan(buffer + start + gapLen, buffer + to + gapLen);
        // A CR just before the gap and an LF just after are one line end,
        // counted twice above.
        if (from < curPtr && start == curPtr && curPtr > 0 && buffer[curPtr - 1] == '\r' &&
            buffer[curPtr + gapLen] == '\n')
            --count;
    }
    return count;
}

const char* TEditor::lineBreak() {
    const uint end = lineEnd(0);
    return end + 1 < bufLen && bufChar(end) == '\r' && bufChar(end + 1) == '\n' ? "\r\n" : "\n";
}

uint TEditor::lineStart(uint p) {
    while (p > 0) {
        const char c = bufChar(p - 1);
        if (c == '\n') return p;
        if (c == '\r' && (p >= bufLen || bufChar(p) != '\n')) return p;
        --p;
    }
    return 0;
}

uint TEditor::lineEnd(uint p) {
    while (p < bufLen) {
        const char c = bufChar(p);
        if (c == '\r' || c == '\n') return p;
        ++p;
    }
    return bufLen;
}

uint TEditor::nextChar(uint p) {
    if (p >= bufLen) return bufLen;
    if (bufChar(p) == '\r' && p + 1 < bufLen && bufChar(p + 1) == '\n') return p + 2;
    return p + 1;
}

uint TEditor::prevChar(uint p) {
    if (p == 0) return 0;
    if (p >= 2 && bufChar(p - 1) == '\n' && bufChar(p - 2) == '\r') return p - 2;
    return p - 1;
}

uint TEditor::nextLine(uint p) { return nextChar(lineEnd(p)); }

uint TEditor::prevLine(uint p) { return lineStart(prevChar(lineStart(p))); }

uint TEditor::nextWord(uint p) {
    while (p < bufLen && isWordChar(bufChar(p))) p = nextChar(p);
    while (p < bufLen && !isWordChar(bufChar(p))) p = nextChar(p);
    return p;
}

uint TEditor::prevWord(uint p) {
    while (p > 0 && !isWordChar(bufChar(prevChar(p)))) p = prevChar(p);
    while (p > 0 && isWordChar(bufChar(prevChar(p)))) p = prevChar(p);
    return p;
}

// The column of `target` in the line starting at `p`, tabs every 8.
int TEditor::charPos(uint p, uint target) {
    int pos = 0;
    while (p < target) {
        if (bufChar(p) == '\t') pos |= 7;
        ++pos;
        ++p;
    }
    return pos;
}

// The place in the line starting at `p` shown at column `target`.
uint TEditor::charPtr(uint p, int target) {
    int pos = 0;
    while (pos < target && p < bufLen && bufChar(p) != '\r' && bufChar(p) != '\n') {
        if (bufChar(p) == '\t') pos |= 7;
        ++pos;
        ++p;
    }
    if (pos > target) --p;
    return p;
}

uint TEditor::lineMove(uint p, int count) {
    uint i = p;
    p = lineStart(p);
    const int pos = charPos(p, i);
    while (count != 0) {
        i = p;
        if (count < 0) {
            p = prevLine(p);
            ++count;
        } else {
            p = nextLine(p);
            --count;
        }
    }
    if (p != i) p = charPtr(p, pos);
    return p;
}

void TEditor::setBufLen(uint length) {
    bufLen = length;
    gapLen = bufSize - length;
    selStart = selEnd = curPtr = 0;
    delta = curPos = TPoint{0, 0};
    limit.x = maxLineLength;
    limit.y = int(lineCount(0, bufLen)) + 1;
    drawLine = 0;
    drawPtr = 0;
    delCount = insCount = 0;
    deleted_.clear();
    modified = False;
    update(ufView);
}

void TEditor::setSelect(uint newStart, uint newEnd, Boolean curStart) {
    const uint p = curStart ? newStart : newEnd;
    uchar flags = ufUpdate;
    if (newStart != selStart || newEnd != selEnd) {
        if (newStart != newEnd || selStart != selEnd) flags = ufView;
    }
    if (p != curPtr) {
        const int lines = p > curPtr ? int(lineCount(curPtr, p)) : -int(lineCount(p, curPtr));
        moveGap(p);
        curPos.y += lines;
        curPos.x = charPos(lineStart(p), p);
        // A move of the cursor ends what undo can take back.
        delCount = 0;
        insCount = 0;
        deleted_.clear();
    }
    selStart = newStart;
    selEnd = newEnd;
    update(flags);
}

void TEditor::setCurPtr(uint p, uchar selectMode) {
    uint anchor;
    if (!(selectMode & smExtend)) anchor = p;
    else if (curPtr == selStart) anchor = selEnd;
    else anchor = selStart;
    if (p < anchor) {
        if (selectMode & smDouble) {
            p = prevLine(nextLine(p));
            anchor = nextLine(prevLine(anchor));
        }
        setSelect(p, anchor, True);
    } else {
        if (selectMode & smDouble) {
            p = nextLine(p);
            anchor = prevLine(nextLine(anchor));
        }
        setSelect(anchor, p, False);
    }
}

Boolean TEditor::hasSelection() { return selStart != selEnd; }

void TEditor::hideSelect() {
    selecting = False;
    setSelect(curPtr, curPtr, False);
}

void TEditor::startSelect() {
    hideSelect();
    selecting = True;
}

void TEditor::deleteSelect() { insertText(nullptr, 0, False); }

void TEditor::deleteRange(uint startPtr, uint endPtr, Boolean delSelect) {
    if (hasSelection() && delSelect) {
        deleteSelect();
    } else {
        setSelect(curPtr, endPtr, True);
        deleteSelect();
        setSelect(startPtr, curPtr, False);
        deleteSelect();
    }
}

Boolean TEditor::insertText(const void* text, uint length, Boolean selectText) {
    return insertBuffer(static_cast<const char*>(text), 0, length, canUndo, selectText);
}

Boolean TEditor::insertFrom(TEditor* editor) {
    // The selection lies on one side of that editor's gap: its cursor is at
    // one of its ends.
    return insertBuffer(editor->buffer, editor->bufPtr(editor->selStart), editor->selEnd - editor->selStart,
                        canUndo, isClipboard());
}

Boolean TEditor::insertBuffer(const char* p, uint offset, uint length, Boolean allowUndo, Boolean selectText) {
    selecting = False;
    const uint selLen = selEnd - selStart;
    if (selLen == 0 && length == 0) return True;
    if (uint64_t(bufLen) - selLen + length > 0xFFFFFFF0u) {
        editorDialog(edOutOfMemory);
        return False;
    }
    const uint newLen = bufLen - selLen + length;
    if (newLen > bufSize && !setBufSize(newLen)) {
        editorDialog(edOutOfMemory);
        selEnd = selStart;
        return False;
    }
    const bool cursorAtEnd = selLen > 0 && curPtr == selEnd;
    // The cursor goes to where the selection starts.
    if (curPtr != selStart) {
        curPos.y -= int(lineCount(selStart, curPtr));
        moveGap(selStart);
    }
    const int removedLines = int(lineCount(curPtr, curPtr + selLen));
    if (allowUndo && selLen > 0) {
        const std::string removed(buffer + curPtr + gapLen, selLen);
        if (!cursorAtEnd) {
            // Deleted forwards: undo puts it back after what it has.
            deleted_.append(removed);
            delCount += selLen;
        } else {
            // Deleted backwards: what was typed since the last move just
            // comes off the count; older text goes before what undo has.
            const uint typed = std::min(insCount, selLen);
            insCount -= typed;
            const uint older = selLen - typed;
            if (older > 0) {
                deleted_.insert(0, removed.substr(0, older));
                delCount += older;
            }
        }
    }
    gapLen += selLen;
    bufLen -= selLen;
    if (length > 0) std::memcpy(buffer + curPtr, p + offset, length);
    curPtr += length;
    gapLen -= length;
    bufLen += length;
    const int addedLines = int(lineCount(curPtr - length, curPtr));
    curPos.y += addedLines;
    curPos.x = charPos(lineStart(curPtr), curPtr);
    limit.y += addedLines - removedLines;
    if (allowUndo) insCount += length;
    selStart = selectText ? curPtr - length : curPtr;
    selEnd = curPtr;
    modified = True;
    // The first line shown may have moved in the buffer.
    uint top = lineStart(curPtr);
    for (int line = curPos.y; line > drawLine && top > 0; --line) top = prevLine(top);
    for (int line = curPos.y; line < drawLine && top < bufLen; ++line) top = nextLine(top);
    drawPtr = top;
    update(removedLines != 0 || addedLines != 0 ? ufView : ufLine);
    return True;
}

void TEditor::undo() {
    if (delCount == 0 && insCount == 0) return;
    // What was typed goes, what was deleted comes back, and the two trade
    // places so that a second undo takes the first one back.
    selStart = curPtr - insCount;
    selEnd = curPtr;
    const std::string typed(buffer + selStart, insCount);
    const std::string back = deleted_;
    const uint length = uint(back.size());
    delCount = insCount = 0;
    deleted_.clear();
    insertBuffer(back.data(), 0, length, False, True);
    deleted_ = typed;
    delCount = uint(typed.size());
    insCount = length;
    selStart = selEnd = curPtr;
    update(ufView);
}
