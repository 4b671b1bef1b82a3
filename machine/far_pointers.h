// Real-mode addresses (segment:offset) as the program's flat pointers.
//
//  - 0000:0000-9000:FFFF, the 640 KiB of conventional memory (interrupt
//    table, BIOS data area, the rest free for programs that poke it):
//    the machine's own bytes.
//  - B000h and B800h: text video memory (both windows are the one 32 KiB
//    of text memory, as on the colour cards; the monochrome card's 4 KiB
//    sit at its start).  Writes show on the screen.
//  - A000h: graphics memory is behind the VGA's latches, map mask and bit
//    mask, which a plain store cannot drive.  Pointers into it reach a
//    64 KiB window no screen shows; the first one made says so on stderr
//    (one made at compile time, a constant, at the program's end if it
//    wrote there).
//  - D000h-EFFFh: handles for the program's own memory.  farSegment of a
//    pointer outside the machine's memory names the 64 KiB-aligned window
//    of host memory holding it, farOffset is its place in that window, and
//    farPointer of the pair gives the pointer back.  8192 windows; past
//    them farSegment gives 0 and says so once.
//  - Everything else (the ROM areas): a window that reads 0 but at
//    F000:FFFE, the machine model byte (FCh, an AT).
#pragma once
#include <cstdint>

namespace machine {

constexpr uint32_t kConventionalMemory = 0xA0000;
constexpr uint16_t kFirstHandleSegment = 0xD000;
constexpr uint16_t kHandleSegments = 0x2000;

void* farPointer(uint16_t segment, uint16_t offset);
// The segment and offset that farPointer takes back to `p`: in
// conventional memory the multiple of 1000h below it and the rest, in text
// memory B800h (B000h on the monochrome card) and the offset into it.
uint16_t farSegment(const void* p);
uint16_t farOffset(const void* p);
// Said once on stderr when the A000h window holds anything the program wrote.
void sayIfGraphicsWindowWritten();

}  // namespace machine
