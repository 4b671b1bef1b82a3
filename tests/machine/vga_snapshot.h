// The whole adapter state as the machine's public interface shows it, to
// prove that a fast path leaves exactly what its register path leaves.
#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine/ports.h"
#include "machine/vga.h"

namespace vga_test {

struct VgaSnapshot {
    std::vector<uint8_t> planes;
    uint8_t latches[4], gc[9], seq[5], gcIndex, seqIndex;

    static VgaSnapshot take() {
        VgaSnapshot s;
        s.planes.resize(4 * 65536);
        for (int p = 0; p < 4; ++p) std::memcpy(s.planes.data() + p * 65536, machine::vgaPlane(p), 65536);
        for (int p = 0; p < 4; ++p) s.latches[p] = machine::vgaLatch(p);
        for (int i = 0; i < 9; ++i) s.gc[i] = machine::graphicsControllerRegister(i);
        for (int i = 0; i < 5; ++i) s.seq[i] = machine::sequencerRegister(i);
        s.gcIndex = machine::inp(0x3CE);
        s.seqIndex = machine::inp(0x3C4);
        return s;
    }

    // "" when equal, else where the first difference is.
    std::string differenceFrom(const VgaSnapshot& o) const {
        for (size_t i = 0; i < planes.size(); ++i)
            if (planes[i] != o.planes[i])
                return "plane " + std::to_string(i / 65536) + " byte " + std::to_string(i % 65536);
        if (std::memcmp(latches, o.latches, 4)) return "latches";
        for (int i = 0; i < 9; ++i)
            if (gc[i] != o.gc[i]) return "graphics controller register " + std::to_string(i);
        if (std::memcmp(seq, o.seq, 5)) return "sequencer";
        if (gcIndex != o.gcIndex || seqIndex != o.seqIndex) return "index registers";
        return "";
    }
};

// Random planes, latches and registers from `seed`, the same each time.
inline void randomVgaState(unsigned seed, bool defaultRegisters) {
    std::mt19937 random(seed);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 65536; ++i) machine::vgaPlane(p)[i] = static_cast<uint8_t>(random());
    const uint8_t defaults[9] = {0, 0, 0, 0, 0, 0, 0, 0x0F, 0xFF};
    for (int i = 0; i < 9; ++i)
        machine::outpw(0x3CE, static_cast<uint16_t>(i | (defaultRegisters ? defaults[i] : random() & 0xFF) << 8));
    machine::outpw(0x3C4, static_cast<uint16_t>(2 | (defaultRegisters ? 0x0F : random() & 0x0F) << 8));
    machine::vgaRead(random() % 65536);
    // The index registers anywhere, so that a path leaving them as it found
    // them is told from one that sets them.
    if (!defaultRegisters) {
        machine::outp(0x3CE, static_cast<uint8_t>(random() % 9));
        machine::outp(0x3C4, static_cast<uint8_t>(random() % 5));
    }
}

// Runs `a` and `b` from the same random state; "" when they leave the same.
template <class A, class B>
std::string compareFromRandomState(unsigned seed, bool defaultRegisters, A&& a, B&& b) {
    randomVgaState(seed, defaultRegisters);
    a();
    const VgaSnapshot first = VgaSnapshot::take();
    randomVgaState(seed, defaultRegisters);
    b();
    return VgaSnapshot::take().differenceFrom(first);
}

}  // namespace vga_test
