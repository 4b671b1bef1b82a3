// The kernel's sectors for every start angle and a wide range of radii:
// their end points and which side of them a few points lie on, folded into
// one hash.  Built natively and by emscripten, it tells whether the two C
// libraries' cos and sin (which differ in the last bit for some angles)
// ever change what the kernel draws.
#include <cstdint>
#include <cstdio>

#include "bgi/ellipse_geometry.h"

int main() {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](int64_t v) { hash = (hash ^ uint64_t(v)) * 1099511628211ull; };
    long sectors = 0;
    for (int start = -359; start <= 359; ++start) {
        for (const int sweep : {1, 90, 359}) {
            for (int r = 0; r <= bgi::kMaxRadius; r += r < 2048 ? 1 : 7) {
                const bgi::Sector s(start, start + sweep, r, r);
                mix(s.startX()), mix(s.startY()), mix(s.endX()), mix(s.endY());
                mix(s.contains(s.startX(), s.startY(), false));
                mix(s.contains(s.endX(), s.endY(), false));
                mix(s.contains(s.endX(), s.endY(), true));
                ++sectors;
            }
        }
    }
    std::printf("%ld sectors, hash %016llx\n", sectors, static_cast<unsigned long long>(hash));
}
