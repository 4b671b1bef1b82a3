// Shadow-cell writer: puts a run of framework cells on the graphics screen,
// drawing only the cells that differ from what the shadow buffer says is
// already shown.
#pragma once
#include <cstdint>

// column/row: screen cell of the run's first cell; cells: `count` source
// cells (character low byte, foreground bits 8-11, background 12-15);
// shadowed: the run lies in a view's shadow and shows in the shadow
// attribute.  Does nothing without a shadow buffer.
void writeCells(int16_t column, int16_t row, int16_t count, const uint16_t* cells, uint16_t shadowed);
