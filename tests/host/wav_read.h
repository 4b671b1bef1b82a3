// Reads the WAV files LUMORA_AUDIO writes (16-bit PCM, mono) for checks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host_test {

struct Sound {
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// False with `error` set when the file is missing or not such a WAV, or
// its header's sizes disagree with its length.
bool readWav(const std::string& path, Sound* sound, std::string* error);

// The frequency of samples [from, to) from their rising zero crossings
// (first to last), 0 when fewer than two.
double toneFrequency(const Sound& sound, size_t from, size_t to);

}  // namespace host_test
