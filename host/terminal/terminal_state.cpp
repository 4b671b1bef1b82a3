#include "host/terminal/terminal_state.h"

#include <errno.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

// Present when the sanitizers are linked in: what they call before a
// report ends the process with _exit, past every atexit handler.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace host::terminal {
namespace {

// Alternate screen; mouse presses, drags and plain motion in SGR form;
// bracketed paste.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004h";
// The reverse, then the cursor as terminals start with it: ASCII in G0,
// no attributes, the default shape, shown.
constexpr char kLeave[] =
    "\x1b[?2004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x0f\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

// Everything the signal handlers touch: plain data set before they are
// installed.
int inFd = -1, outFd = -1;
struct termios original, raw;
volatile sig_atomic_t active = 0;  // the terminal is ours now
volatile sig_atomic_t installed = 0;
char extraEnter[64], extraLeave[64];
std::atomic<bool> resized{false}, resumed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from signal handlers");

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousCrash[5], previousStop, previousCont, previousWinch;

void writeAll(const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = write(outFd, s, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        s += w;
        n -= size_t(w);
    }
}

// Both are async-signal-safe: write and tcsetattr only.
void giveBack() {
    if (!active) return;
    active = 0;
    writeAll(extraLeave);
    writeAll(kLeave);
    tcsetattr(inFd, TCSADRAIN, &original);
}

void takeAgain() {
    if (active) return;
    tcsetattr(inFd, TCSADRAIN, &raw);
    writeAll(kEnter);
    writeAll(extraEnter);
    active = 1;
}

extern "C" void onCrash(int sig, siginfo_t* info, void*) {
    const int saved = errno;
    giveBack();
    // The handler that was there (the sanitizers' report, or the default
    // core dump) takes the signal when this one returns: a fault repeats
    // its instruction; a signal sent (abort, raise, kill) is sent again,
    // pending until then.
    for (int i = 0; i < 5; ++i) {
        if (kCrashSignals[i] == sig) sigaction(sig, &previousCrash[i], nullptr);
    }
    if (info == nullptr || info->si_code <= 0 || sig == SIGABRT) raise(sig);
    errno = saved;
}

extern "C" void onStop(int) {
    const int saved = errno;
    giveBack();
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &deflt, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stops here until SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
    takeAgain();
    resumed.store(true);
    errno = saved;
}

extern "C" void onCont(int) {
    const int saved = errno;
    // Stopped by SIGSTOP, which cannot be caught: the shell may have reset
    // the terminal meanwhile.
    if (installed) {
        active = 0;
        takeAgain();
    }
    resumed.store(true);
    errno = saved;
}

extern "C" void onWinch(int) { resized.store(true); }

extern "C" void atExit() { giveBack(); }

void install(int sig, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, previous);
}

void copyFixed(char* to, size_t size, const std::string& from) {
    const size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = 0;
}

}  // namespace

bool TerminalState::take(int in, int out, std::string* error) {
    if (installed) {
        *error = "the terminal is taken already";
        return false;
    }
    if (tcgetattr(in, &original) != 0) {
        *error = std::string("standard input is no terminal (") + std::strerror(errno) + ")";
        return false;
    }
    inFd = in;
    outFd = out;
    raw = original;
    // No line editing, echo or signals from keys; no flow control (Ctrl+S
    // and Ctrl+Q are keys too); 8-bit input as it comes.  Output keeps
    // its newline translation, so a message on stderr stays readable.
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    extraEnter[0] = extraLeave[0] = 0;
    resized.store(false);
    resumed.store(false);

    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(atExit);
        atExitRegistered = true;
    }
    for (int i = 0; i < 5; ++i) {
        struct sigaction action {};
        action.sa_sigaction = onCrash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_SIGINFO;
        sigaction(kCrashSignals[i], &action, &previousCrash[i]);
    }
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(atExit);
    install(SIGTSTP, onStop, &previousStop);
    install(SIGCONT, onCont, &previousCont);
    install(SIGWINCH, onWinch, &previousWinch);
    installed = 1;
    takeAgain();
    return true;
}

void TerminalState::setExtra(const std::string& enter, const std::string& leave) {
    // Written now; from then on part of every give-back and take-over.
    copyFixed(extraLeave, sizeof extraLeave, leave);
    copyFixed(extraEnter, sizeof extraEnter, enter);
    if (active) writeAll(extraEnter);
}

void TerminalState::release() {
    if (!installed) return;
    giveBack();
    installed = 0;
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    for (int i = 0; i < 5; ++i) sigaction(kCrashSignals[i], &previousCrash[i], nullptr);
    sigaction(SIGTSTP, &previousStop, nullptr);
    sigaction(SIGCONT, &previousCont, nullptr);
    sigaction(SIGWINCH, &previousWinch, nullptr);
}

void TerminalState::giveBackFromSignal() { giveBack(); }

bool TerminalState::taken() const { return installed != 0; }

bool TerminalState::takeResized() { return resized.exchange(false); }
bool TerminalState::takeResumed() { return resumed.exchange(false); }

bool TerminalState::size(int* columns, int* rows, int* pixelWidth, int* pixelHeight) const {
    struct winsize ws {};
    if (ioctl(outFd, TIOCGWINSZ, &ws) != 0 && ioctl(inFd, TIOCGWINSZ, &ws) != 0) return false;
    *columns = ws.ws_col;
    *rows = ws.ws_row;
    *pixelWidth = ws.ws_xpixel;
    *pixelHeight = ws.ws_ypixel;
    return ws.ws_col > 0 && ws.ws_row > 0;
}

const char* TerminalState::enterSequence() { return kEnter; }
const char* TerminalState::leaveSequence() { return kLeave; }

}  // namespace host::terminal
