// The classic runtime's interrupt services as the machine's built-in ones,
// so the vector table's entries for 10h, 16h, 1Ah, 21h and 33h (what
// getvect gives, what geninterrupt and a program's chained call reach) are
// the same services int86 gives.
#pragma once

namespace classic {

// Once per process; every call that reaches the vector table makes it.
void installServices();

// The program's segment prefix at _psp (1000h): int 20h at 0, the top of
// memory (A000h) at 2, the environment's segment at 2Ch (0FF0h: no
// variables, then the program's name), the command tail at 80h (its
// length, then the arguments after a blank each, then CR; 126 characters
// at most), as DOS built it before the program ran.
void buildProgramPrefix(int argc, char** argv);

}  // namespace classic
