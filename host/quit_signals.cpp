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

extern "C" void onQuitSignal(int sig) { signalled.store(sig, std::memory_order_relaxed); }

}  // namespace

QuitSignals::QuitSignals() {
    signalled.store(0);
    for (int i = 0; i < 3; ++i) {
        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        // Restarted system calls: a read or wait in progress is not cut
        // short.  Reset: the second signal ends the process at once.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(kWatched[i], &action, &previous[i]);
    }
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kWatched[i], &previous[i], nullptr);
}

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
