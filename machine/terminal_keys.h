// BIOS key words as a terminal sends them: the terminal side of the
// keyboard while a child runs on the emulated screen.
#pragma once
#include <cstdint>

struct VTerm;

namespace machine {

// Queues on `vt`'s output what the key word (scan code << 8 | character)
// sends: printable characters in UTF-8, control characters as they are,
// cursor, editing and function keys through libvterm (so that its cursor
// key and keypad modes apply), Alt+key with an Esc before it.  Words no
// terminal key matches (Alt+keypad 5, for instance) send nothing.
void sendBiosKey(VTerm* vt, uint16_t biosKey);

}  // namespace machine
