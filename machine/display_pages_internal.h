// int 10h 05h for the video BIOS.  Nothing outside machine/ includes this.
#pragma once

namespace machine::detail {

// Shows `page` (out of range: nothing happens) and makes it the active
// page whose cursor the CRT controller shows.
void selectDisplayPage(int page);

}  // namespace machine::detail
