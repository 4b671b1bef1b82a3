// LUMORA_AUDIO's file: what is refused and why, what an existing file and
// a failing write are told as, and that the sound written is the synth's.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

#include "host/audio_file.h"
#include "machine/speaker_synth.h"
#include "machine/timer_chip.h"
#include "tests/host/temp_path.h"
#include "tests/host/wav_read.h"

namespace {

using host::AudioFile;
using host_test::tempPath;
// Times given to the file and the synth are counted in timer clock ticks; this is one second of
// them.
constexpr uint64_t kSecond = machine::kTimerClockHz;

TEST(AudioFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    const std::string folder = tempPath("audio_folder");
    std::filesystem::create_directory(folder);
    const std::string fifo = tempPath("audio_fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody reads it: opening it plainly would block
    struct Case {
        std::string path;
        std::string says;
    };
    // The two devices can be opened for writing, so a successful open is not enough: the kind of
    // file has to be looked at.
    const Case cases[] = {
        {folder, "is a folder"},
        {folder + "/missing/tune.wav", "is in a folder that does not exist (" + folder + "/missing)"},
        {fifo, "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {"/dev/full", "is not a regular file"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(AudioFile::open(c.path, 0, &message), nullptr) << c.path;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.path << ": " << message;
    }
    std::filesystem::remove(fifo);
    std::filesystem::remove_all(folder);
}

TEST(AudioFile, ReplacingAFileIsSaid) {
    const std::string path = tempPath("audio_old.wav");
    std::ofstream(path) << "an older file, longer than the new one will be ...................................";
    std::string message;
    // The message is also filled in when the open succeeds, here as a notice rather than an error.
    auto file = AudioFile::open(path, 0, &message);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(message, "exists and is replaced");
    // No speaker change was ever reported, yet finishing at one second must still give a full
    // second of samples.
    file->finish(kSecond);
    host_test::Sound sound;
    std::string error;
    ASSERT_TRUE(host_test::readWav(path, &sound, &error)) << error;
    EXPECT_EQ(sound.samples.size(), AudioFile::kSampleRate);
    std::filesystem::remove(path);

    // The message still holds the notice from the first open, so this also checks that open clears
    // it.
    EXPECT_NE(AudioFile::open(path, 0, &message), nullptr);
    EXPECT_EQ(message, "") << "a new file needs no word";
    std::filesystem::remove(path);
}

TEST(AudioFile, HoldsTheSynthsSamplesFromItsStart) {
    const std::string path = tempPath("audio_tone.wav");
    std::string message;
    // Times are absolute. With a start other than zero, a file that counted from tick 0 would
    // begin with three seconds too many.
    const uint64_t start = 3 * kSecond;
    auto file = AudioFile::open(path, start, &message);
    ASSERT_NE(file, nullptr);
    machine::SpeakerSynth synth(AudioFile::kSampleRate, start);
    // A period of 2712 ticks, half of it 1356, at the PC timer's roughly 1.193 MHz gives about
    // 439.96 Hz, within the 0.5 allowed below.
    const machine::SpeakerWave tone = machine::SpeakerWave::square(start + 100, 2712, 1356);
    file->speakerChanged(start + 100, tone);
    synth.change(start + 100, tone);
    // More than one write's worth, so the header follows several writes.
    file->speakerChanged(start + 4 * kSecond, machine::SpeakerWave::steady(false));
    synth.change(start + 4 * kSecond, machine::SpeakerWave::steady(false));
    file->finish(start + 5 * kSecond);
    std::vector<int16_t> expected;
    // The synth renders everything in one go while the file is fed step by step; the samples must
    // not depend on how the time was divided.
    synth.renderUntil(start + 5 * kSecond, expected);
    host_test::Sound sound;
    std::string error;
    ASSERT_TRUE(host_test::readWav(path, &sound, &error)) << error;
    EXPECT_EQ(sound.rate, AudioFile::kSampleRate);
    EXPECT_EQ(sound.samples, expected);
    // The range ends where the tone stops, four seconds in; the steady last second would spoil the
    // measurement.
    EXPECT_NEAR(host_test::toneFrequency(sound, 1000, 4 * AudioFile::kSampleRate), 440.0, 0.5);
    std::filesystem::remove(path);
}

TEST(AudioFile, FailedWriteIsSaidOnceAndTheRunGoesOn) {
    const std::string path = tempPath("audio_full.wav");
    std::string message;
    auto file = AudioFile::open(path, 0, &message);
    ASSERT_NE(file, nullptr);
    // A file size limit fails the writes as a full disk does, without one.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the code
    // can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the old value can be set again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    file->speakerChanged(0, machine::SpeakerWave::square(0, 1331, 666));
    // Ten seconds of sound fall due here and ten more at finish, both past the limit, so a failure
    // that was not remembered would be reported again.
    file->speakerChanged(10 * kSecond, machine::SpeakerWave::steady(false));
    file->finish(20 * kSecond);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler comes back only after the limit is lifted, so no write can meet the small limit
    // with the default action in place.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(said.find("lumora: cannot write the sound to " + path + ": File too large; the rest is not written"),
              std::string::npos)
        << said;
    // First and last occurrence at the same position means there is just one; the check above
    // rules out that both searches found nothing.
    EXPECT_EQ(said.find("lumora:"), said.rfind("lumora:")) << "said once: " << said;
    std::filesystem::remove(path);
}

}  // namespace
