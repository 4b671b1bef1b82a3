// Display pages: the BIOS divides video memory into pages of the data
// area's page size (0040:004C) and shows one of them by the CRT
// controller's start address (int 10h function 05h).  Text modes have up to
// 8 pages in the EGA's and VGA's 32 KiB (4 on the CGA, 1 on the monochrome
// card); 0Eh has 4 and 10h 2 pages in a 256 KiB card's 64 KiB planes, 12h
// one.
#pragma once

namespace machine {

int displayPageCount();  // of the current mode
int displayPageSize();   // bytes (of each plane, in graphics modes)

}  // namespace machine
