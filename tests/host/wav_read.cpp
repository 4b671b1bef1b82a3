/*
 * Loads a WAV file whole, accepts it only with one fixed 44-byte header layout, and turns its data
 * into signed samples whose pitch can then be measured. The length is tested before any header
 * field is read, which keeps the fixed offsets in bounds.
 */
#include "tests/host/wav_read.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace host_test {
namespace {

// Goes from the last byte to the first, as the lowest byte is stored first: 44 AC gives 0xAC44, or
// 44100.
uint32_t le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

}  // namespace

bool readWav(const std::string& path, Sound* sound, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The data chunk must start at byte 36, so a WAV with further chunks before it is refused.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVEfmt ", 8) != 0 ||
        std::memcmp(b.data() + 36, "data", 4) != 0) {
        *error = path + " is not a WAV file as Lumora writes them";
        return false;
    }
    if (le(&b[20], 2) != 1 || le(&b[22], 2) != 1 || le(&b[34], 2) != 16) {
        *error = path + " is not 16-bit mono PCM";
        return false;
    }
    const uint32_t data = le(&b[40], 4);
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
    if (le(&b[4], 4) != 36 + data || b.size() != 44 + size_t(data) || data % 2 != 0) {
        *error = path + ": the header's sizes do not match the file's " + std::to_string(b.size()) + " bytes";
        return false;
    }
    // The result is written only once all checks have passed, so a failed read leaves it
    // untouched.
    sound->rate = le(&b[24], 4);
    sound->samples.resize(data / 2);
    for (size_t i = 0; i < sound->samples.size(); ++i) sound->samples[i] = int16_t(le(&b[44 + 2 * i], 2));
    return true;
}

double toneFrequency(const Sound& sound, size_t from, size_t to) {
    const std::vector<int16_t>& s = sound.samples;
    to = std::min(to, s.size());
    size_t first = 0, last = 0, rises = 0;
    for (size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so -5, 0, 3 is one rise, not two.
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (rises++ == 0) first = i;
            last = i;
        }
    }
    if (rises < 2) return 0.0;
    // Rises at 100, 200 and 300 span two periods in 200 samples: at 44100 Hz, 2 * 44100 / 200 =
    // 441.
    return double(rises - 1) * sound.rate / double(last - first);
}

}  // namespace host_test
