/*
 * Packs the state of each check box into a bit field of one value, so that getData and setData
 * move the state of the whole cluster as one long.
 */
#include "framework/controls/multi_check_boxes.h"

#include <cstring>

TMultiCheckBoxes::TMultiCheckBoxes(const TRect& bounds, TSItem* aStrings, uchar aSelRange, ushort aFlags,
                                   const char* aStates)
    : TCluster(bounds, aStrings), states(newStr(aStates != nullptr ? aStates : " X")), selRange(aSelRange), flags(aFlags) {}

TMultiCheckBoxes::~TMultiCheckBoxes() { delete[] states; }

ushort TMultiCheckBoxes::dataSize() { return sizeof(long); }

void TMultiCheckBoxes::draw() { drawMultiBox(" [ ] ", states); }

void TMultiCheckBoxes::getData(void* rec) {
    const long v = static_cast<long>(value);
    std::memcpy(rec, &v, sizeof v);
}

void TMultiCheckBoxes::setData(void* rec) {
    long v = 0;
    std::memcpy(&v, rec, sizeof v);
    value = static_cast<unsigned long>(v);
    drawView();
}

// Items whose field lies beyond the value's bits have no state.
uchar TMultiCheckBoxes::multiMark(int item) {
    if (item < 0 || shift(item) + (flags >> 8) > int(sizeof(long) * 8)) return 0;
    return static_cast<uchar>((value >> shift(item)) & (flags & 0xFF));
}

void TMultiCheckBoxes::press(int item) {
    if (item < 0 || selRange == 0 || shift(item) + (flags >> 8) > int(sizeof(long) * 8)) return;
    // With cfTwoBits, item 2 has shift 4 and mask 3 << 4 = 0x30, so the fields of the other items
    // keep their bits.
    const unsigned long mask = static_cast<unsigned long>(flags & 0xFF) << shift(item);
    int cur = multiMark(item) - 1;
    // With selRange 3 the states run 0, 2, 1, 0. A loaded field above selRange also lands on the
    // last state.
    if (cur < 0 || cur >= selRange) cur = selRange - 1;
    value = (value & ~mask) | (static_cast<unsigned long>(cur) << shift(item));
}
