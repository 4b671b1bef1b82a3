// Check boxes with more than two states each: every item owns a field of
// 1, 2, 4 or 8 bits of one long value, shown as a character of `states`;
// pressing an item steps it back through the first selRange states
// (from the first to the last).
#pragma once
#include "framework/controls/cluster.h"

// High byte: bits per item; low byte: the mask of one item's field.
const ushort cfOneBit = 0x0101;
const ushort cfTwoBits = 0x0203;
const ushort cfFourBits = 0x040F;
const ushort cfEightBits = 0x08FF;

class TMultiCheckBoxes : public TCluster {
public:
    LUMORA_STREAMABLE(TMultiCheckBoxes)
    TMultiCheckBoxes(const TRect& bounds, TSItem* aStrings, uchar aSelRange, ushort aFlags, const char* aStates);
    ~TMultiCheckBoxes() override;
    TMultiCheckBoxes(const TMultiCheckBoxes&) = delete;
    TMultiCheckBoxes& operator=(const TMultiCheckBoxes&) = delete;

    // The data record is a long.
    ushort dataSize() override;
    void draw() override;
    void getData(void* rec) override;
    uchar multiMark(int item) override;
    void press(int item) override;
    void setData(void* rec) override;

protected:
    char* states;
    uchar selRange;
    ushort flags;

private:
    int shift(int item) const { return item * (flags >> 8); }
};
