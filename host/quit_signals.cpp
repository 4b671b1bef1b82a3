#include "host/quit_signals.h"

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

constexpr int kWatched[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> signalled{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

struct sigaction previous[3];
volatile sig_atomic_t seen[3];
std::atomic<void (*)()> lastWords{nullptr};

extern "C" void onQuitSignal(int sig) {
    for (int i = 0; i < 3; ++i) {
        if (kWatched[i] != sig) continue;
        if (seen[i]) {
            // The second of its kind: its default action, after the host
            // put back what must not be left behind (the terminal's modes).
            if (void (*f)() = lastWords.load()) f();
            signal(sig, SIG_DFL);
            raise(sig);
            return;
        }
        seen[i] = 1;
    }
    signalled.store(sig, std::memory_order_relaxed);
}

}  // namespace

QuitSignals::QuitSignals() {
    signalled.store(0);
    for (int i = 0; i < 3; ++i) {
        seen[i] = 0;
        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        // Restarted system calls: a read or wait in progress is not cut
        // short.  The second signal ends the process at once (see above).
        action.sa_flags = SA_RESTART;
        sigaction(kWatched[i], &action, &previous[i]);
    }
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kWatched[i], &previous[i], nullptr);
}

void setQuitLastWords(void (*f)()) { lastWords.store(f); }

int quitSignal() { return signalled.load(std::memory_order_relaxed); }

void SignalQuitHost::poll(bool idle) {
    if (quitSignal() == 0) {
        inner_.poll(idle);
        return;
    }
    // No more input; the window is still pumped and presented.
    inner_.keepAlive();
    if (idle && ++idlePollsSinceSignal_ >= kQuitPatience) {
        std::fputs("lumora: program did not quit\n", stderr);
        std::fflush(stdout);
        std::exit(3);
    }
}

}  // namespace host
