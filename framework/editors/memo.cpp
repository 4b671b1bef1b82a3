// TMemo: an editor whose text is a dialog's data (TMemoData).
#include <algorithm>
#include <cstring>

#include "framework/editors/editor.h"
#include "framework/event.h"
#include "framework/keys.h"

TMemo::TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator,
             ushort aBufSize)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator, aBufSize) {}

// The length word plus the buffer's whole capacity, however short the text: getData fills all of
// it.
ushort TMemo::dataSize() { return ushort(bufSize + sizeof(ushort)); }

void TMemo::getData(void* rec) {
    TMemoData* data = static_cast<TMemoData*>(rec);
    data->length = ushort(bufLen);
    // The text lies on both sides of the gap at curPtr: with bufLen 10, curPtr 4 and gapLen 6,
    // bytes 0-3 and 10-15 are joined.
    std::memcpy(data->buffer, buffer, curPtr);
    std::memcpy(data->buffer + curPtr, buffer + curPtr + gapLen, bufLen - curPtr);
    std::memset(data->buffer + bufLen, 0, bufSize - bufLen);
}

void TMemo::setData(void* rec) {
    const TMemoData* data = static_cast<const TMemoData*>(rec);
    // A longer text is cut to bufSize, or the copy below would start before the buffer.
    const uint length = std::min<uint>(data->length, bufSize);
    // Placed at the buffer's end, so the free space lies before the text.
    std::memcpy(buffer + bufSize - length, data->buffer, length);
    setBufLen(length);
}

TPalette& TMemo::getPalette() const {
    static TPalette palette(cpMemo, sizeof(cpMemo) - 1);
    return palette;
}

// Tab moves between a dialog's controls rather than typing.
void TMemo::handleEvent(TEvent& event) {
    if (event.what != evKeyDown || event.keyDown.keyCode != kbTab) TEditor::handleEvent(event);
}
