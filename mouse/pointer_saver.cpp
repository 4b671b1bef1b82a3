/*
 * Copies the current shape before selecting another, so the destructor can select that copy again.
 */
#include "mouse/pointer_saver.h"

#include "mouse/pointer_shape_state.h"

TPointerSaver::TPointerSaver(const TPointerShape& shape) : saved(currentPointerShape()) {
    selectShape(shape);
}

TPointerSaver::TPointerSaver(int index) : saved(currentPointerShape()) { selectShape(index); }

TPointerSaver::~TPointerSaver() { selectShape(saved); }
