// Port 61h, the speaker's signal and its listeners, and the BIOS beep.
#include "machine/speaker.h"

#include <algorithm>
#include <vector>

#include "machine/timer.h"
#include "machine/timer_chip.h"

namespace machine {
namespace {

constexpr uint8_t kGate = 0x01;
constexpr uint8_t kSpeakerData = 0x02;
constexpr uint8_t kWritable = 0x0F;
constexpr uint16_t kBeepCount = 1331;  // 896 Hz
constexpr uint64_t kBeepClocks = uint64_t(kTimerClockHz) * 31 / 64;

struct Plan {
    SpeakerWave now;
    bool changes = false;
    uint64_t changeAt = 0;
    SpeakerWave after;
    bool operator==(const Plan&) const = default;
};

struct Speaker {
    uint8_t port = 0;
    uint8_t refreshReads = 0;
    Plan told;  // what the listeners were last told
    bool beeping = false;
    uint64_t beepEnd = 0;
    uint8_t portBeforeBeep = 0;
} speaker;

std::vector<SpeakerListener*>& listeners() {
    static std::vector<SpeakerListener*> all;
    return all;
}

Plan planAt(uint64_t now) {
    Plan plan;
    if (!(speaker.port & kSpeakerData)) return plan;  // steady low
    const detail::TimerOutputPlan timer = detail::timerOutputPlan(2, now);
    plan.now = timer.now;
    plan.changes = timer.changes;
    plan.changeAt = timer.changeAt;
    plan.after = timer.after;
    return plan;
}

// `retell`: say it even when unchanged, to take back a beep's end foretold.
void refresh(uint64_t now, bool retell = false) {
    const Plan plan = planAt(now);
    if (plan == speaker.told && !retell) return;
    speaker.told = plan;
    for (SpeakerListener* l : listeners()) {
        l->speakerChanged(now, plan.now);
        if (plan.changes) l->speakerChanged(plan.changeAt, plan.after);
    }
}

void writePort(uint8_t value, uint64_t now, bool retell = false) {
    speaker.port = value & kWritable;
    detail::setTimerGate(2, value & kGate, now);
    refresh(now, retell);
}

}  // namespace

void addSpeakerListener(SpeakerListener* listener) {
    if (std::find(listeners().begin(), listeners().end(), listener) == listeners().end())
        listeners().push_back(listener);
}

void removeSpeakerListener(SpeakerListener* listener) { std::erase(listeners(), listener); }

SpeakerWave speakerWave() { return planAt(machineTime()).now; }

// The listeners hear of the beep's end when it starts, so that its sound
// ends on time even when machine time is next moved later; what they were
// told of the tone is said again first, as it replaces an end told before.
void foretellBeepEnd(uint64_t now) {
    if (speaker.portBeforeBeep & kSpeakerData) return;  // the speaker stays on: nothing to foretell
    for (SpeakerListener* l : listeners()) {
        l->speakerChanged(now, speaker.told.now);
        l->speakerChanged(speaker.beepEnd, SpeakerWave::steady(false));
    }
}

void beep() {
    const uint64_t now = machineTime();
    if (speaker.beeping) {
        speaker.beepEnd += kBeepClocks;
        return foretellBeepEnd(now);
    }
    speaker.portBeforeBeep = speaker.port;
    detail::timerChipOut(0x43, 0xB6, now);
    detail::timerChipOut(0x42, kBeepCount & 0xFF, now);
    detail::timerChipOut(0x42, kBeepCount >> 8, now);
    writePort(speaker.port | kGate | kSpeakerData, now);
    speaker.beeping = true;
    speaker.beepEnd = now + kBeepClocks;
    foretellBeepEnd(now);
}

namespace detail {

void speakerPortOut(uint8_t value, uint64_t now) {
    const bool beeping = speaker.beeping;
    speaker.beeping = false;  // the program has the speaker now
    writePort(value, now, beeping);
}

uint8_t speakerPortIn(uint64_t now) {
    ++speaker.refreshReads;
    return static_cast<uint8_t>(speaker.port | (speaker.refreshReads & 1) << 4 | (timerOutput(2, now) ? 0x20 : 0));
}

void speakerTimerChanged(uint64_t now) { refresh(now); }

void speakerTimePassed(uint64_t now) {
    if (speaker.beeping && now >= speaker.beepEnd) {
        speaker.beeping = false;
        writePort(speaker.portBeforeBeep, speaker.beepEnd);
    }
}

void resetSpeaker() {
    speaker = Speaker{};
    resetTimerChip();
    setTimerGate(2, false, 0);
}

}  // namespace detail
}  // namespace machine
