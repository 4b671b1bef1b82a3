// Entering the machine, and the watch thread that lets interrupts in while
// a program spins in its own code (machine_entry.h).
#include "machine/machine_entry.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <time.h>

#include "machine/machine.h"

namespace machine {
namespace {

std::mutex machineLock;
thread_local int depth = 0;
thread_local bool lockedHere = false;
std::atomic<uint64_t> entries{0};
std::atomic<int> inside{0};
std::atomic<bool> watching{false};

std::mutex watchLock;
std::condition_variable watchWake;
bool stopWatch = false;
// Never destroyed: the process may end from the watch thread itself (the
// runner giving up on a program), and a joinable thread's destructor
// would abort it.
std::thread* watcher = nullptr;

constexpr auto kLook = std::chrono::milliseconds(5);
constexpr int64_t kLookMicroseconds = 5000;

// The program's thread, whose processor time tells a spinning program from
// one the system has not let run: only a look during which it ran for half
// a look counts as a quiet one (a loaded machine stops the program for
// longer than two looks between its calls now and then).
clockid_t programClock;
bool programClockKnown = false;

int64_t programCpuMicroseconds() {
    timespec t{};
    if (!programClockKnown || clock_gettime(programClock, &t) != 0) return -1;
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
// Once the host asked to quit, a program that spins this many looks (2 s) on end
// without calling the machine never sees the request (under the runner
// time stands still then): it is given up on, as a program that polls and
// does not quit is.
constexpr int kQuitSpinLooks = 400;

void watch() {
    uint64_t seen = entries.load();
    int quietLooks = 0;
    int spinLooksAfterQuit = 0;
    int64_t ran = programCpuMicroseconds();
    std::unique_lock wait(watchLock);
    while (!stopWatch) {
        watchWake.wait_for(wait, kLook);
        if (stopWatch) break;
        const uint64_t now = entries.load();
        const int64_t cpu = programCpuMicroseconds();
        const bool programRan = cpu < 0 || ran < 0 || cpu - ran >= kLookMicroseconds / 2;
        ran = cpu;
        if (now != seen) {
            seen = now;
            quietLooks = 0;
            spinLooksAfterQuit = 0;
            continue;
        }
        if (!programRan) continue;
        if (++quietLooks < 2) continue;
        if (!machineLock.try_lock()) continue;
        if (inside.load() == 0 && entries.load() == seen) {
            wait.unlock();
            // Entered with the lock already held: its own entries nest.
            depth = 1;
            inside.fetch_add(1);
            if (Host* h = host()) {
                if (h->quitRequested() && ++spinLooksAfterQuit >= kQuitSpinLooks) {
                    std::fflush(stdout);
                    std::fputs("lumora: program did not quit (it spins in its own code)\n", stderr);
                    std::exit(3);
                }
                h->spinning();
            }
            inside.fetch_sub(1);
            depth = 0;
            wait.lock();
        }
        machineLock.unlock();
        seen = entries.load();  // its own entries are not the program's
    }
}

}  // namespace

MachineEntry::MachineEntry() {
    if (depth++ > 0) return;
    inside.fetch_add(1);
    entries.fetch_add(1, std::memory_order_relaxed);
    // Only while the watch runs is there anyone to keep out.
    lockedHere = watching.load();
    if (lockedHere) machineLock.lock();
}

MachineEntry::~MachineEntry() {
    if (--depth > 0) return;
    if (lockedHere) machineLock.unlock();
    lockedHere = false;
    inside.fetch_sub(1);
}

namespace detail {

void startSpinWatch() {
#ifdef __EMSCRIPTEN__
    return;  // no threads in the page: its handlers run at its polls only
#endif
    if (watching.exchange(true)) return;
    programClockKnown = pthread_getcpuclockid(pthread_self(), &programClock) == 0;
    {
        std::lock_guard l(watchLock);
        stopWatch = false;
    }
    watcher = new std::thread(watch);
}

void stopSpinWatch() {
    if (!watching.load() || watcher == nullptr) return;
    {
        std::lock_guard l(watchLock);
        stopWatch = true;
    }
    watchWake.notify_all();
    if (watcher->get_id() == std::this_thread::get_id()) {
        watcher->detach();  // the process ends from the watch thread
    } else {
        // An entry of this thread holds the lock the watch may wait for.
        watcher->join();
    }
    delete watcher;
    watcher = nullptr;
    watching.store(false);
}

}  // namespace detail
}  // namespace machine
