/*
 * Holds the shared display state, starting as text output with no font or shadow buffer, and reads
 * the ROM font height from BIOS data.
 */
#include "display/graphics_state.h"

#include "machine/bios.h"

uint16_t graphicsMode = 0;
uint16_t graphicsOutput = 0;
uint16_t* shadowCells = nullptr;
uint16_t charWidth = 8;
uint16_t charHeight = 8;
const char* bgiPath = nullptr;
const uint8_t* fontTable = nullptr;
int16_t maxCol = 0;
int16_t maxRow = 0;
uint16_t videoSegment = 0;
uint16_t hugeStep = 0;
uint16_t lowMemSegment = 0;

uint16_t fontHeight() {
    return machine::peek(lowMemSegment, 0x0485);
}
