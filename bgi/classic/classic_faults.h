// A classic program's crash on a far pointer written as a number.
#pragma once

namespace classic {

// From here on, a fault at an address below 4 GiB whose upper half is not
// zero (0xB8000000: B800:0000 in the 16-bit compilers' form) first says on
// stderr which far pointer it was and that MK_FP makes them; then the
// fault takes its course as before (the default action or the handler
// that was installed, such as a sanitizer's).
void explainFarPointerFaults();

}  // namespace classic
