// The current pointer shape and how it reaches the mouse driver.
#include "mouse/pointer_shape.h"

#include <cstdlib>

#include "machine/registers.h"
#include "mouse/hw_mouse.h"
#include "mouse/pointer_saver.h"
#include "mouse/pointer_shape_state.h"

namespace {

constexpr int maskBytes = 64;  // screen mask then cursor mask, as function 9 reads them

// Zero until the start-up object below selects shape 0.
TPointerShape currentShape;
uint8_t* shapeBuffer = nullptr;

bool validIndex(int index) { return index >= 0 && index < shapeCount; }

// Little-endian words whatever the host's byte order: the driver's layout.
void copyMasksToBuffer() {
    uint8_t* out = shapeBuffer;
    auto put = [&out](uint16_t word) {
        *out++ = static_cast<uint8_t>(word & 0xFF);
        *out++ = static_cast<uint8_t>(word >> 8);
    };
    for (uint16_t word : currentShape.screenMask) put(word);
    for (uint16_t word : currentShape.cursorMask) put(word);
}

// Before main: shape 0 becomes current while there is no buffer yet, so the
// driver hears of it only at the first mode switch.  At exit the buffer goes
// first; the saver then puts back the all-zero record it found, which no
// longer reaches the driver.
struct PointerStartUp {
    TPointerSaver initial{0};
    PointerStartUp() { allocateShapeBuffer(); }
    ~PointerStartUp() { releaseShapeBuffer(); }
};

PointerStartUp pointerStartUp;

}  // namespace

void selectShape(int index) {
    if (validIndex(index)) selectShape(shapeTable[index]);
}

void selectShape(const TPointerShape& shape) {
    currentShape = shape;
    if (shapeBuffer == nullptr) return;
    copyMasksToBuffer();
    resendShape();
}

void getShape(int index, TPointerShape& dest) {
    if (validIndex(index)) dest = shapeTable[index];
}

void resendShape() {
    if (shapeBuffer == nullptr || !THWMouse::present()) return;
    machine::REGS r{};
    r.x.ax = 0x0009;
    r.x.bx = static_cast<uint16_t>(currentShape.hotX);
    r.x.cx = static_cast<uint16_t>(currentShape.hotY);
    machine::SREGS s;
    s.es = shapeBuffer;  // ES:DX, DX 0: memory is flat
    machine::int86x(0x33, &r, &r, &s);
}

const TPointerShape& currentPointerShape() { return currentShape; }

void allocateShapeBuffer() {
    if (shapeBuffer != nullptr) return;
    shapeBuffer = static_cast<uint8_t*>(std::malloc(maskBytes));
    if (shapeBuffer != nullptr) copyMasksToBuffer();
}

void releaseShapeBuffer() {
    std::free(shapeBuffer);
    shapeBuffer = nullptr;
}
