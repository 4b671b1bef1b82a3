// The stream forms of the editors: the indicator, the editor (its bars and
// indicator, buffer size and undo setting, no text), the memo (with its
// text), the file editor (with its file name and selection; the text is
// the file's, read again) and the edit window.
#include <algorithm>
#include <cstring>
#include <new>

#include "framework/editors/editor.h"
#include "framework/streams/view_pointers.h"

LUMORA_REGISTER_STREAMABLE(TIndicator, RIndicator)
LUMORA_REGISTER_STREAMABLE(TEditor, REditor)
LUMORA_REGISTER_STREAMABLE(TMemo, RMemo)
LUMORA_REGISTER_STREAMABLE(TFileEditor, RFileEditor)
LUMORA_REGISTER_STREAMABLE(TEditWindow, REditWindow)

// The indicator shows what its editor tells it; it keeps nothing.
TIndicator::TIndicator(StreamableInit) : TIndicator(TRect(0, 0, 0, 0)) {}
void TIndicator::write(opstream& os) { TView::write(os); }
void* TIndicator::read(ipstream& is) {
    TView::read(is);
    location = TTextPoint{};
    modified = False;
    return this;
}

// The buffer size is a 32-bit number: our editors' buffers are not held
// to 64 KiB.
TEditor::TEditor(StreamableInit) : TEditor(TRect(0, 0, 0, 0), nullptr, nullptr, nullptr, 0) {}

void TEditor::write(opstream& os) {
    TView::write(os);
    writePeerViewPtr(os, hScrollBar);
    writePeerViewPtr(os, vScrollBar);
    writePeerViewPtr(os, indicator);
    os << static_cast<unsigned long>(bufSize) << static_cast<uchar>(canUndo ? 1 : 0);
}

void* TEditor::read(ipstream& is) {
    TView::read(is);
    readPeerOf(is, hScrollBar);
    readPeerOf(is, vScrollBar);
    readPeerOf(is, indicator);
    unsigned long size = 0;
    is >> size;
    canUndo = Boolean(is.readByte() != 0);
    selecting = False;
    overwrite = False;
    autoIndent = False;
    lockCount = 0;
    updateFlags = 0;
    keyState = 0;
    // More than the machine's memory gives an editor of no text, as when
    // the program asks for it.
    doneBuffer();
    bufSize = is.fail() ? 0 : static_cast<uint>(size);
    makeBuffer();
    return this;
}

// TMemo: the editor, then its text as a 16-bit length and the bytes.
TMemo::TMemo(StreamableInit) : TEditor(streamableInit) {}

void TMemo::write(opstream& os) {
    TEditor::write(os);
    os << static_cast<ushort>(bufLen);
    os.writeBytes(buffer, curPtr);
    os.writeBytes(buffer + curPtr + gapLen, bufLen - curPtr);
}

void* TMemo::read(ipstream& is) {
    TEditor::read(is);
    const ushort length = is.readWord();
    if (is.fail()) return this;
    if (length > bufSize) {
        is.error(pstream::peInvalidType);
        return this;
    }
    is.readBytes(buffer + bufSize - length, length);
    setBufLen(is.fail() ? 0 : length);
    return this;
}

// TFileEditor: the editor, the file's name and the selection and cursor.
// The text is the file's as it is when the stream is read; a selection
// past its end ends at its end.
TFileEditor::TFileEditor(StreamableInit) : TFileEditor(TRect(0, 0, 0, 0), nullptr, nullptr, nullptr, nullptr) {}

void TFileEditor::write(opstream& os) {
    TEditor::write(os);
    os << fileName << static_cast<unsigned long>(selStart) << static_cast<unsigned long>(selEnd)
       << static_cast<unsigned long>(curPtr);
}

void* TFileEditor::read(ipstream& is) {
    TEditor::read(is);
    is.readString(fileName, sizeof fileName);
    unsigned long start = 0, end = 0, cur = 0;
    is >> start >> end >> cur;
    if (is.fail()) return this;
    if (isValid && fileName[0] != '\0') isValid = loadFile();
    const uint s = static_cast<uint>(std::min<unsigned long>(start, bufLen));
    const uint e = std::clamp<uint>(static_cast<uint>(std::min<unsigned long>(end, bufLen)), s, bufLen);
    setSelect(s, e, Boolean(cur == start));
    return this;
}

// TEditWindow: the window and which of its views is the editor.
TEditWindow::TEditWindow(StreamableInit) : TWindowInit(nullptr), TWindow(streamableInit), editor(nullptr) {}

void TEditWindow::write(opstream& os) {
    TWindow::write(os);
    writeSubViewPtr(os, this, editor);
}

void* TEditWindow::read(ipstream& is) {
    TWindow::read(is);
    readSubViewPtr(is, this, editor, true);
    // The editor's indicator and bars are its peers only now that the
    // window's views are all read: show them where the cursor is.
    if (editor != nullptr) editor->update(ufView);
    return this;
}
