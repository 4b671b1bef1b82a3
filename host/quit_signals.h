// SIGTERM, SIGINT and SIGHUP end Lumora the way closing its window does:
// while the signals are watched, one of them makes the host's quit request
// true; the program then cancels its modal views and quits, and whatever
// waits on the quit request (a child process in system()) is ended by it.
// A second signal of the same kind takes its default action, so a program
// that ignores the request can still be stopped.
#pragma once
#include "machine/machine.h"

namespace host {

// Watches the three signals for its lifetime, then puts back what was
// there before.  One at a time.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
};

// Called (from the signal handler: async-signal-safe work only) before a
// second quit signal takes its default action; null for none.
void setQuitLastWords(void (*f)());

// The signal that asked to quit since the watch began, or 0.
int quitSignal();

// `inner` with the quit request also true once a watched signal arrived.
// After that its polls no longer take `inner`'s input (a script delivers
// nothing more, virtual time stands still), and a program that goes on
// polling for kQuitPatience idle polls is given up on as the runner does
// ("program did not quit", exit code 3).
class SignalQuitHost : public machine::Host {
public:
    static constexpr int kQuitPatience = 10000;

    explicit SignalQuitHost(machine::Host& inner) : inner_(inner) {}
    void poll(bool idle) override;
    void keepAlive() override { inner_.keepAlive(); }
    bool quitRequested() const override { return quitSignal() != 0 || inner_.quitRequested(); }
    bool screenShown() const override { return inner_.screenShown(); }
    std::optional<std::string> clipboardText() override { return inner_.clipboardText(); }
    void setClipboardText(const std::string& utf8) override { inner_.setClipboardText(utf8); }
    void idleWithinTick() override { inner_.idleWithinTick(); }
    void programEnded() override {
        if (!quitRequested()) inner_.programEnded();
    }

private:
    machine::Host& inner_;
    int idlePollsSinceSignal_ = 0;
};

}  // namespace host
