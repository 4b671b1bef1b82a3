// The mouse driver's graphics pointer: a 16 x 16 picture given by two masks
// and a hot spot, the built-in pictures, and the one shape the driver shows.
#pragma once
#include <cstdint>
#include <type_traits>

// The driver ANDs each screen pixel with its screen-mask bit, then XORs it
// with its cursor-mask bit, on all four planes: 1/0 transparent, 0/0 black,
// 0/1 white, 1/1 inverted.  One word per row from the top, bit 15 the
// leftmost pixel.  A plain record: copied and compared as its 68 bytes, so
// the same masks with another hot spot are another shape.
struct TPointerShape {
    int16_t hotX;  // pixel of the picture that sits on the mouse position
    int16_t hotY;
    uint16_t screenMask[16];  // AND
    uint16_t cursorMask[16];  // XOR

    friend bool operator==(const TPointerShape&, const TPointerShape&) = default;
};
static_assert(sizeof(TPointerShape) == 68 && std::has_unique_object_representations_v<TPointerShape>,
              "no padding: member-wise equality is byte equality");

constexpr int shapeCount = 18;

// The built-in shapes, offered by the shape dialog in four groups:
// 0-7 pointers, 8-9 resize, 10-11 move, 12-13 move and resize, 14-17 wait.
extern const TPointerShape shapeTable[shapeCount];
// Their names, as the shape dialog's buttons show them ("default", ...).
extern const char* const shapeNames[shapeCount];

// Makes table shape `index` current (and gives it to the driver); an index
// outside 0..shapeCount-1 changes nothing.
void selectShape(int index);
// Makes a copy of `shape` current and gives it to the driver.  The driver is
// called on every selection, even of the shape already shown.
void selectShape(const TPointerShape& shape);
// Copies table shape `index` into `dest`; another index leaves `dest` as it is.
void getShape(int index, TPointerShape& dest);
// Gives the current shape to the driver again (int 33h function 9), as a
// mode switch or a driver reset needs.  Nothing without a mouse, or when the
// masks' buffer could not be had at start-up.
void resendShape();
