// The browser host: the program in a web page (WebAssembly, emscripten).
// The frame goes into the page's <canvas>, the canvas's key and mouse
// events come in, time is the page's clock, and every idle poll gives the
// browser its turn (Asyncify) until input arrives or the next tick is due.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/band_scaler.h"
#include "host/browser_keys.h"
#include "machine/machine.h"
#include "machine/speaker.h"
#include "machine/speaker_synth.h"
#include "machine/vga.h"

namespace host {

class BrowserHost : public machine::Host, private machine::SpeakerListener {
public:
    // With `scenario` the page only shows a run that `scenario` (the
    // runner) drives on virtual time; the page's own input is dropped.
    explicit BrowserHost(machine::Host* scenario = nullptr) : scenario_(scenario) {}
    ~BrowserHost() override;
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // False with `error` set when the page has no canvas for Lumora.
    bool open(std::string* error);

    void poll(bool idle) override;
    void keepAlive() override;
    bool quitRequested() const override;
    // The browser's clipboard as far as a page reaches it: the text pasted
    // last (paste events), or what the program copied.
    std::optional<std::string> clipboardText() override;
    void setClipboardText(const std::string& utf8) override;

private:
    void pumpEvents();
    void catchUpTime();
    int millisecondsToNextTick() const;
    void presentIfChanged(bool now);
    void present();
    void showPicture(int firstFrameRow, int lastFrameRow);
    void mouseAt(int x, int y);
    // The speaker: its samples up to the machine's time go to the page's
    // Web Audio at every poll, while it sounds.
    void speakerChanged(uint64_t at, const machine::SpeakerWave& wave) override;
    void playSound();

    machine::Host* scenario_;
    PageKeyboard keyboard_;
    // The key word each physical key now down was pressed with (by its
    // DOM code): its break code goes out at the key-up, so a program's
    // own keyboard handler sees the key held.
    std::map<std::string, uint16_t, std::less<>> heldKeys_;
    machine::Frame frame_;
    std::vector<uint32_t> shown_;  // the canvas's pixels, RGBA in memory order
    int shownHeight_ = 0;
    // The picture on the page's canvas, in its device pixels, scaled from
    // the frame as the window's sharp scaling does.
    BandScaler scaler_;
    std::vector<uint32_t> picture_;  // a band of picture rows, RGBA
    int pictureW_ = 0, pictureH_ = 0;
    int scaledFrameH_ = 0;  // the frame height scaler_ was prepared for
    bool dirty_ = true;
    bool quitShown_ = false;  // the frame at the end of the script was shown
    double start_ = 0;
    double lastPresent_ = 0;
    double lastYield_ = 0;
    uint64_t ticksGiven_ = 0;
    uint64_t clocksGiven_ = 0;
    uint8_t buttons_ = 0;
    machine::SpeakerSynth synth_{kSoundRate};
    bool listening_ = false;
    std::vector<int16_t> samples_;
    std::vector<float> sound_;
    static constexpr uint32_t kSoundRate = 48000;
    // Polls so far, and the first poll that may take input again after a
    // button change (see pumpEvents).
    uint64_t polls_ = 0;
    uint64_t inputFrom_ = 0;
};

}  // namespace host
