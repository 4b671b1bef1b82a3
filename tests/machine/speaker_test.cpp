// The speaker: port 61h and channel 2 as the signal listeners hear, the
// BIOS beep, and that signal as samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/dos.h"
#include "machine/ports.h"
#include "machine/registers.h"
#include "machine/speaker.h"
#include "machine/speaker_synth.h"
#include "machine/timer.h"
#include "machine/timer_chip.h"

namespace {

using machine::SpeakerWave;

// One call to the listener: the wave holds from the time at, in timer clocks. That time can lie
// ahead of the machine's clock when a change is foretold, and the tests replay such lists into a
// SpeakerSynth.
struct Heard {
    uint64_t at;
    SpeakerWave wave;
};

class Recorder : public machine::SpeakerListener {
public:
    void speakerChanged(uint64_t at, const SpeakerWave& wave) override { heard.push_back({at, wave}); }
    std::vector<Heard> heard;
};

// --- the signal as samples ------------------------------------------------

constexpr uint32_t kRate = 44100;

// Frequency from the rising zero crossings of samples [from, to).
double measuredFrequency(const std::vector<int16_t>& s, size_t from, size_t to) {
    // N rises span N - 1 periods, so the rate is taken from the first to the last of them and the
    // rounding to whole samples is spread over all periods. For example, 101 rises over 4410
    // samples give 100 * 44100 / 4410 = 1000 Hz. Fewer than two rises give 0.
    std::vector<size_t> rises;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) rises.push_back(i);
    if (rises.size() < 2) return 0.0;
    return double(rises.size() - 1) * kRate / double(rises.back() - rises.front());
}

// Widening to int first leaves room for the magnitude of -32768, which 16 bits cannot hold. An
// empty range gives 0, so a check for silence needs a range that has samples.
int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

// The machine is reset before the recorder is added, so the list starts empty and times in the
// tests count from zero.
class Speaker : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        machine::addSpeakerListener(&recorder);
    }
    // The machine keeps a pointer to the recorder, which dies with the fixture, so it must be
    // taken off before the next test runs.
    void TearDown() override { machine::removeSpeakerListener(&recorder); }
    // Control byte 0xB6 selects channel 2, low byte then high byte, mode 3 (square wave), binary.
    // The bytes must follow in that order: 2712 is 0x0A98, sent as 0x98 and then 0x0A.
    static void tone(uint16_t count) {
        machine::outp(0x43, 0xB6);
        machine::outp(0x42, uint8_t(count));
        machine::outp(0x42, uint8_t(count >> 8));
    }
    Recorder recorder;
};

constexpr uint64_t kSecond = machine::kTimerClockHz;

TEST_F(Speaker, SilentUntilGateAndSpeakerBitsAreSet) {
    tone(2712);  // 440 Hz
    EXPECT_TRUE(recorder.heard.empty()) << "bit 1 low: the speaker hears nothing of channel 2";
    EXPECT_EQ(machine::speakerWave(), SpeakerWave::steady(false));
    machine::advanceTime(1000);
    // Reading the port first keeps its other bits; only the gate (bit 0) and the speaker bit (bit
    // 1) are raised.
    machine::outp(0x61, machine::inp(0x61) | 3);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0].at, 1000u);
    // The period starts at 1000 and not when the count was written, because the gate's rising edge
    // starts it over. The high half is 2712 / 2 = 1356 clocks.
    EXPECT_EQ(recorder.heard[0].wave, SpeakerWave::square(1000, 2712, 1356));
    EXPECT_NEAR(recorder.heard[0].wave.frequency(), 440.0, 0.1);
    machine::advanceTime(5000);
    machine::outp(0x61, machine::inp(0x61) & 0xFC);
    ASSERT_EQ(recorder.heard.size(), 2u);
    EXPECT_EQ(recorder.heard[1].at, 6000u);
    EXPECT_EQ(recorder.heard[1].wave, SpeakerWave::steady(false));
}

TEST_F(Speaker, ToggledSpeakerBitAloneClicks) {
    // Gate low: channel 2 in mode 3 holds its output high, so bit 1 is the cone.
    const uint8_t base = machine::inp(0x61) & 0xFC;
    for (int i = 0; i < 4; ++i) {
        // Even turns raise bit 1 and odd turns drop it, with the gate low throughout, so the
        // changes come at 0, 600, 1200 and 1800.
        machine::outp(0x61, uint8_t(base | (i % 2 == 0 ? 2 : 0)));
        machine::advanceTime(600);
    }
    ASSERT_EQ(recorder.heard.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.heard[i].at, uint64_t(600 * i));
        EXPECT_EQ(recorder.heard[i].wave, SpeakerWave::steady(i % 2 == 0));
    }
}

TEST_F(Speaker, GateToggledInTimeMakesBurstsAndClicks) {
    // The effect programs make by switching the gate (bit 0) with the
    // speaker bit left on: bursts of the tone with a steady cone between.
    tone(1193);  // 1000 Hz
    for (int i = 0; i < 6; ++i) {
        machine::outp(0x61, i % 2 == 0 ? 3 : 2);
        machine::advanceTime(kSecond / 10);
    }
    machine::outp(0x61, 0);
    machine::SpeakerSynth synth(kRate);
    for (const Heard& h : recorder.heard) synth.change(h.at, h.wave);
    std::vector<int16_t> s;
    synth.renderUntil(kSecond * 7 / 10, s);
    const size_t tenth = kRate / 10;
    for (int i = 0; i < 6; ++i) {
        // A tenth is 4410 samples. The first 300 are left out for the switch to settle and the
        // last 10 so that the next part does not reach in; part 2 is measured from 9120 to 13220.
        const size_t from = i * tenth + 300, to = (i + 1) * tenth - 10;
        if (i % 2 == 0) {
            EXPECT_NEAR(measuredFrequency(s, from, to), 1000.0, 2.0) << "burst " << i;
        } else {
            // A level that stays put fades to zero only gradually, so a pause is judged another
            // 1500 samples later.
            EXPECT_LE(peak(s, from + 1500, to), 2) << "pause " << i;
        }
    }
    // Each burst starts the period over (the gate's rising edge): high for
    // its first half millisecond, as the cone already was, then down.
    for (const size_t burst : {2 * tenth, 4 * tenth}) {
        // A period at 1000 Hz is about 44 samples, so sample 10 lies in the high half and sample
        // 30 in the low half.
        EXPECT_LE(std::abs(int(s[burst + 10])), 2);
        EXPECT_LT(s[burst + 30], -4000);
    }
}

TEST_F(Speaker, NewCountWhileSoundingIsForetoldAtThePeriodsEnd) {
    tone(1000);
    machine::outp(0x61, 3);
    machine::advanceTime(700);  // in the low half
    // No control word is sent, only the two bytes of 500 (0x01F4), so the running period of 1000
    // is finished before the new count takes over.
    machine::outp(0x42, uint8_t(500));
    machine::outp(0x42, uint8_t(500 >> 8));
    // One call came from the gate and two from the new count: the running wave told again at 700,
    // and its successor at 1000 although the clock has not got there.
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[1].at, 700u);
    EXPECT_EQ(recorder.heard[1].wave, SpeakerWave::square(0, 1000, 500));
    EXPECT_EQ(recorder.heard[2].at, 1000u);
    EXPECT_EQ(recorder.heard[2].wave, SpeakerWave::square(1000, 500, 250));
}

TEST_F(Speaker, BellBeepsAtBiosPitchForItsTimeAndLeavesThePortAsItWas) {
    machine::REGS r{};
    // Function 0Eh of the video BIOS writes a character as on a teletype, and character 7 is the
    // bell.
    r.h.ah = 0x0E;
    r.h.al = 0x07;
    machine::int86(0x10, &r, &r);
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ(recorder.heard[0].wave.kind, SpeakerWave::Kind::Square);
    EXPECT_NEAR(recorder.heard[0].wave.frequency(), 896.4, 0.1);
    // Just under half a second. Multiplying before dividing keeps the rounding below one clock.
    const uint64_t length = kSecond * 31 / 64;
    EXPECT_EQ(recorder.heard.back().at, length) << "its end is told as it starts";
    EXPECT_EQ(recorder.heard.back().wave, SpeakerWave::steady(false));
    // Two more while it sounds follow on: the end told moves.
    machine::advanceTime(1000);
    machine::int86(0x10, &r, &r);
    // A bell through standard output joins the same queue, so with the two from the BIOS the end
    // is three lengths from zero.
    machine::writeStdout("\a");
    EXPECT_EQ(recorder.heard.back().at, 3 * length);
    // With the 1000 clocks already passed this stops at 3 * length - 1, the last clock on which
    // both bits must still be set.
    machine::advanceTime(3 * length - 1001);
    EXPECT_EQ(machine::inp(0x61) & 3, 3);
    machine::advanceTime(kSecond);
    EXPECT_EQ(recorder.heard.back().at, 3 * length) << "ends on time, not when time was next moved";
    EXPECT_EQ(recorder.heard.back().wave, SpeakerWave::steady(false));
    EXPECT_EQ(machine::inp(0x61) & 3, 0);
    // What a synth makes of it: 896 Hz for three beeps' time, then silence.
    machine::SpeakerSynth synth(44100);
    for (const Heard& h : recorder.heard) synth.change(h.at, h.wave);
    std::vector<int16_t> s;
    synth.renderUntil(4 * length, s);
    // Clocks are turned into samples here: 3 * 31 / 64 of a second is about 64,080 samples.
    const size_t end = size_t(3 * length * 44100 / kSecond);
    EXPECT_NEAR(measuredFrequency(s, 0, end - 10), 896.4, 1.0);
    EXPECT_EQ(peak(s, end + 2000, s.size()), 0);
}

TEST_F(Speaker, ProgramTakingTheSpeakerEndsTheBeep) {
    machine::beep();
    machine::advanceTime(1000);
    machine::outp(0x61, 0x03);  // the program's own tone from here
    // This goes well past the point where the beep would have ended, to show that its end no
    // longer clears the bits the program has set.
    machine::advanceTime(kSecond);
    EXPECT_EQ(machine::inp(0x61) & 3, 3);
    EXPECT_EQ(recorder.heard.back().wave.kind, SpeakerWave::Kind::Square);
}

TEST(SpeakerSynth, SquareWavesSoundAtTheirFrequency) {
    for (const uint32_t period : {65535u, 5424u, 2712u, 1331u, 300u, 60u}) {
        machine::SpeakerSynth synth(kRate);
        // Rounding up gives an odd count the longer high half, as mode 3 does: 65535 is high for
        // 32768 clocks and low for 32767.
        synth.change(0, SpeakerWave::square(0, period, (period + 1) / 2));
        std::vector<int16_t> s;
        synth.renderUntil(kSecond, s);
        ASSERT_EQ(s.size(), kRate);
        const double hz = double(kSecond) / period;
        // The tolerance is a share of the pitch, since the periods run from about 18 Hz to nearly
        // 19.9 kHz, just under half the sample rate.
        EXPECT_NEAR(measuredFrequency(s, 2000, s.size()), hz, hz * 0.002) << "period " << period;
        EXPECT_GT(peak(s, 2000, s.size()), 6000);
    }
}

TEST(SpeakerSynth, ToneAboveHalfTheRateThinsOutInsteadOfFoldingBack) {
    machine::SpeakerSynth synth(kRate);
    // A sample lasts about 27 clocks, so each one covers nearly a whole period of 30 and its high
    // and low parts almost cancel.
    synth.change(0, SpeakerWave::square(0, 30, 15));  // 39.8 kHz
    std::vector<int16_t> s;
    synth.renderUntil(kSecond / 10, s);
    EXPECT_LT(peak(s, 1000, s.size()), 1200) << "a wave this fast averages out within each sample";
}

TEST(SpeakerSynth, SilenceStepsAndClicksDieAway) {
    machine::SpeakerSynth synth(kRate);
    std::vector<int16_t> s;
    synth.renderUntil(kSecond / 100, s);
    EXPECT_EQ(peak(s, 0, s.size()), 0);
    EXPECT_TRUE(synth.silent());
    synth.change(kSecond / 100, SpeakerWave::steady(true));  // a click
    synth.renderUntil(kSecond / 5, s);
    const size_t at = kRate / 100;
    EXPECT_GT(s[at], 15000);
    // 2205 samples (50 ms) after the jump the output must be exactly zero, though the cone stays
    // high.
    EXPECT_EQ(peak(s, at + kRate / 20, s.size()), 0) << "a steady level is silence again";
    EXPECT_TRUE(synth.silent());
    // Mode 0's step: low until the count ends, then high.
    synth.change(kSecond / 5, SpeakerWave::step(false, kSecond / 4));
    // Both edges of the step come from the one change: the fall at its start, as the cone was
    // high, and the rise at a quarter second.
    synth.renderUntil(kSecond / 2, s);
    const size_t low = size_t(kRate / 5), high = size_t(kRate / 4);
    EXPECT_LT(s[low + 1], -15000);
    EXPECT_GT(s[high + 1], 15000);
}

TEST(SpeakerSynth, LaterChangeReplacesWhatWasForetold) {
    machine::SpeakerSynth a(kRate), b(kRate);
    a.change(0, SpeakerWave::square(0, 2712, 1356));
    // The order of the calls decides, not only their times: the next call is for an earlier moment
    // and so drops this one, which leaves the same signal as in b.
    a.change(kSecond / 2, SpeakerWave::square(kSecond / 2, 1000, 500));  // foretold
    a.change(kSecond / 4, SpeakerWave::steady(false));                   // but silenced first
    b.change(0, SpeakerWave::square(0, 2712, 1356));
    b.change(kSecond / 4, SpeakerWave::steady(false));
    std::vector<int16_t> sa, sb;
    a.renderUntil(kSecond, sa);
    b.renderUntil(kSecond, sb);
    EXPECT_EQ(sa, sb);
    EXPECT_EQ(peak(sa, kRate / 2, sa.size()), 0);
}

TEST(SpeakerSynth, LateChangeTakesEffectAtTheNextSample) {
    machine::SpeakerSynth synth(kRate);
    std::vector<int16_t> s;
    synth.renderUntil(kSecond / 10, s);
    // The samples up to a tenth of a second are already out and cannot be altered, so the tone is
    // looked for only from there on.
    synth.change(kSecond / 20, SpeakerWave::square(kSecond / 20, 2712, 1356));  // already rendered past
    synth.renderUntil(kSecond / 5, s);
    EXPECT_NEAR(measuredFrequency(s, kRate / 10, s.size()), 440.0, 1.0);
}

TEST(SpeakerSynth, RenderingInPiecesGivesTheSameSamples) {
    auto run = [](size_t piece) {
        machine::SpeakerSynth synth(kRate, 12345);
        // The synth starts at clock 12345, in the middle of a wave: its period began at 12000, so
        // the first sample falls 345 clocks into the high half of 900.
        synth.change(12345, SpeakerWave::square(12000, 1800, 900));
        synth.change(kSecond / 3, SpeakerWave::steady(true));
        synth.change(kSecond / 2, SpeakerWave::square(kSecond / 2, 700, 350));
        std::vector<int16_t> s(kRate);
        // The last piece may be shorter: with 256, 172 pieces make 44032 samples and 68 remain.
        for (size_t i = 0; i < s.size(); i += piece) synth.render(s.data() + i, std::min(piece, s.size() - i));
        return s;
    };
    EXPECT_EQ(run(256), run(kRate));
    EXPECT_EQ(run(1), run(441));
}

}  // namespace
