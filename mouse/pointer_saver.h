// Another pointer shape for the length of one operation (a window drag, a
// long computation): made on the stack, it puts the shape it replaced back
// when it goes.  Nested savers restore in reverse order of creation.
#pragma once
#include "mouse/pointer_shape.h"

class TPointerSaver {
public:
    explicit TPointerSaver(const TPointerShape& shape);
    explicit TPointerSaver(int index);  // a table shape; another index keeps the current one
    ~TPointerSaver();

    TPointerSaver(const TPointerSaver&) = delete;
    TPointerSaver& operator=(const TPointerSaver&) = delete;

private:
    TPointerShape saved;
};
