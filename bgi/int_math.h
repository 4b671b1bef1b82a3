// Integer division rounding toward minus and plus infinity.
#pragma once
#include <cstdint>

namespace bgi {

inline int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

}  // namespace bgi
