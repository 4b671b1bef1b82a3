// The classic runtime's interrupt services as the machine's built-in ones,
// so the vector table's entries for 10h, 16h, 1Ah, 21h and 33h (what
// getvect gives, what geninterrupt and a program's chained call reach) are
// the same services int86 gives.
#pragma once

namespace classic {

// Once per process; every call that reaches the vector table makes it.
void installServices();

}  // namespace classic
