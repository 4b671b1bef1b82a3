// LUMORA_AUDIO=FILE: what the speaker played, written to FILE as a WAV
// (16-bit mono PCM, 44100 Hz) on the machine's time, under every host, so
// that the tones a script makes can be checked.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/speaker.h"
#include "machine/speaker_synth.h"

namespace host {

class AudioFile : public machine::SpeakerListener {
public:
    static constexpr uint32_t kSampleRate = 44100;

    // Opens `path` for the sound from machine time `start` on.  Only a
    // regular file is written (a FIFO or device is refused without being
    // opened for long enough to block); a folder, a missing folder and an
    // unwritable file are refused too.  Null, with `message` saying why,
    // when refused; otherwise `message` may say that an existing file is
    // replaced.
    static std::unique_ptr<AudioFile> open(const std::string& path, uint64_t start, std::string* message);
    ~AudioFile() override;

    void speakerChanged(uint64_t at, const machine::SpeakerWave& wave) override;
    // Writes the sound up to machine time `until` and closes the file; a
    // failed write is said on stderr once.  Later calls do nothing.
    void finish(uint64_t until);

private:
    AudioFile(int fd, std::string path, uint64_t start);
    void flush();
    bool writeAll(const void* data, size_t size, int64_t offset);
    void fail(const char* what, int error);

    int fd_;
    std::string path_;
    machine::SpeakerSynth synth_;
    std::vector<int16_t> buffer_;
    uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

// The file LUMORA_AUDIO names, opened from machine time now, or null when
// it is unset or refused (said on stderr: the program goes on silent).
std::unique_ptr<AudioFile> audioFileFromEnvironment();

}  // namespace host
