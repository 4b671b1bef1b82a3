// DOS and C library services: the command interpreter, the environment,
// free memory and standard output.
#include "machine/dos.h"
#include "machine/machine_entry.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "machine/bios.h"
#include "machine/detail.h"
#include "machine/machine.h"
#include "machine/program_heap.h"
#include "machine/registers.h"
#include "machine/timer.h"
#include "machine/vga.h"
#ifndef __EMSCRIPTEN__
#include "machine/child_terminal.h"
#include "machine/exit_commands.h"
#include "machine/terminal_screen.h"
#endif

namespace machine {
namespace {

constexpr uint16_t kBlankCell = 0x0720;  // space, light grey on black

uint32_t memorySize = 0;  // Settings::memorySize
bool saidNoInterpreter = false;  // once a run: COMSPEC is set empty

bool isCls(const char* command) {
    std::string word;
    for (const char* c = command; *c; ++c)
        if (!std::isspace(static_cast<unsigned char>(*c)))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return word == "cls";
}

// The internal command: blank the text screen and home the cursor.
void clearScreen() {
    uint16_t* cells = textMemory();
    std::fill_n(cells, detail::textColumns() * detail::textRows(), kBlankCell);
    REGS r{};
    r.h.ah = 0x02;  // set cursor position: page 0, row 0, column 0
    int86(0x10, &r, &r);
    detail::markFrameChanged();
}

#ifndef __EMSCRIPTEN__

constexpr int kWaitSliceMs = 10;
// After output, the time it is expected to go on: the host is kept alive
// without its wait, and the child's terminal is looked at every kBusyWaitMs.
constexpr auto kBusyFor = std::chrono::milliseconds(50);
constexpr int kBusyWaitMs = 1;
constexpr auto kFrameTime = std::chrono::milliseconds(16);  // the screen copied at most this often while busy
constexpr auto kQuietFor = std::chrono::milliseconds(50);
constexpr auto kQuietBound = std::chrono::milliseconds(2000);
constexpr double kReasonSeconds = 2.0;  // how long "cannot run" stays up

using Clock = std::chrono::steady_clock;

bool isExecutableFile(const char* path) {
    struct stat st {};
    return path && *path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path, X_OK) == 0;
}

// A command running on the emulated screen.
struct Session {
    TerminalScreen screen;  // first: sized to the mode before the child starts
    ChildTerminal child;
    Clock::time_point lastTraffic = Clock::now();
    // When the last wait for quiet ran out, if it did: while nothing passes
    // on the terminal after it, the command is taken as busy, not waited for.
    std::optional<Clock::time_point> gaveUp;

    std::string output;  // kept: its room serves every read

    // Child output to the screen (interpreted at once, into text memory
    // unless `show` is false), the terminal's answers back to the child.
    // True when there was output.
    bool pump(bool show = true) {
        output.clear();
        child.read(output);
        const bool wrote = !output.empty();
        if (wrote) {
            screen.interpret(output);
            lastTraffic = Clock::now();
        }
        if (show) screen.show();
        answer();
        return wrote;
    }
    void answer() {
        const std::string in = screen.takeInput();
        if (!in.empty()) {
            child.write(in);
            lastTraffic = Clock::now();
        }
    }
};

Session* running = nullptr;  // the command system() waits for, if any
bool holding = false;        // the reason a command cannot run is on the screen

int cursorColumn() {
    REGS r{};
    r.h.ah = 0x03;
    int86(0x10, &r, &r);
    return r.h.dl;
}

// Leaves the screen as it is for a moment of machine time, the host kept alive.
void holdScreen() {
    Host* h = host();
    if (!h) return;
    const uint32_t until = ticks() + uint32_t(kReasonSeconds * kTicksPerSecond + 0.5);
    holding = true;
    while (!h->quitRequested() && int32_t(ticks() - until) < 0) h->keepAlive();
    holding = false;
}

int statusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);  // as the shell reports it
    return -1;
}

// Runs the command, or the interpreter itself, on a terminal of its own
// shown on the text screen, with the window's keys as its keyboard, until
// it ends or the host quits.
int runOnTerminal(const char* command, bool interpreter) {
    Session session;
    session.screen.adoptScreen();
    // The interpreter starts on a line of its own, after what the program wrote.
    if (interpreter && cursorColumn() != 0) session.screen.feed("\r\n");

    const ExitCommands exits;
    const char* hostPath = std::getenv("PATH");
    std::string path = hostPath && *hostPath ? hostPath : "/usr/local/bin:/usr/bin:/bin";
    if (!exits.path().empty()) path = exits.path() + ":" + path;
    const std::vector<std::string> environment = {
        "TERM=xterm", "COLUMNS=" + std::to_string(session.screen.columns()),
        "LINES=" + std::to_string(session.screen.rows()), "PATH=" + path};
    const std::string program = interpreter ? command : "/bin/sh";
    const std::vector<std::string> argv =
        interpreter ? std::vector<std::string>{program.substr(program.rfind('/') + 1)}
                    : std::vector<std::string>{"sh", "-c", command};

    std::string error;
    if (!session.child.start(program, argv, environment, session.screen.columns(), session.screen.rows(),
                             &error)) {
        session.screen.feed("cannot run " + program + ": " + error + "\r\n");
        holdScreen();
        return -1;
    }
    running = &session;
    Host* h = host();
    Clock::time_point lastShown{}, lastOutput{};
    for (;;) {
        // While output comes, the screen is copied once a frame and the
        // host kept alive without waiting: the child is not held up, keys
        // still reach it.
        const bool wrote = session.pump(false);
        const Clock::time_point now = Clock::now();
        if (wrote) lastOutput = now;
        if (session.child.ended()) {
            session.pump();  // what it wrote last
            break;
        }
        // The first output after a quiet frame shows at once (a key's echo).
        const bool busy = now - lastOutput < kBusyFor;
        if ((!busy || now - lastShown >= kFrameTime) && session.screen.show()) lastShown = now;
        if (h) {
            if (h->quitRequested()) break;
            if (busy) h->keepAliveBusy();
            else h->keepAlive();
            uint16_t key;
            while (detail::takeKey(&key)) session.screen.key(key);
            session.answer();
        }
        if (!h || (busy && !wrote)) {
            pollfd output{session.child.fd(), POLLIN, 0};
            ::poll(&output, 1, h ? kBusyWaitMs : kWaitSliceMs);
        }
    }
    session.screen.show();
    running = nullptr;
    session.child.end();
    return statusOf(session.child.exitStatus());
}

#endif  // __EMSCRIPTEN__

}  // namespace

int system(const char* command) {
#ifdef __EMSCRIPTEN__
    // No process can run here: there is no interpreter, and no command runs.
    if (!command) return 0;
    if (isCls(command)) {
        clearScreen();
        return 0;
    }
    return -1;
#else
    const char* comspec = getenv("COMSPEC");
    if (!command) {
        // What SET COMSPEC= leaves: the shell command then does nothing,
        // which the user should not have to guess.
        if (const char* set = std::getenv("COMSPEC"); set && !*set && !saidNoInterpreter) {
            saidNoInterpreter = true;
            std::fprintf(stderr, "lumora: COMSPEC is set empty: no command interpreter to run\n");
        }
        return isExecutableFile(comspec) ? 1 : 0;
    }
    if (isCls(command)) {
        clearScreen();
        return 0;
    }
    return runOnTerminal(command, comspec && std::strcmp(command, comspec) == 0);
#endif
}

bool systemWaiting() {
#ifndef __EMSCRIPTEN__
    return running || holding;
#else
    return false;
#endif
}

bool waitChildQuiet() {
#ifndef __EMSCRIPTEN__
    if (!running) return true;
    const Clock::time_point start = Clock::now();
    for (;;) {
        if (running->child.ended()) return false;
        running->pump();
        if (running->gaveUp && running->lastTraffic <= *running->gaveUp) return true;
        const Clock::time_point now = Clock::now();
        // Waiting for input with nothing of ours unread is quiet at once;
        // where the terminal's input cannot be seen, a fixed quiet time
        // stands in for it.
        const int pending = running->child.inputPending();
        const bool settled = pending == 0 || (pending < 0 && now - running->lastTraffic >= kQuietFor);
        if (settled && running->child.waitingForInput()) {
            // What it wrote just before it went to read is there by now.
            const Clock::time_point before = running->lastTraffic;
            running->pump();
            if (running->lastTraffic == before) return true;
            continue;
        }
        if (now - start >= kQuietBound) {
            running->gaveUp = now;
            return true;
        }
        pollfd output{running->child.fd(), POLLIN, 0};
        ::poll(&output, 1, kWaitSliceMs);
    }
#else
    return true;
#endif
}

const char* getenv(const char* name) {
    if (!name) return nullptr;
    if (std::strcmp(name, "COMSPEC") != 0) return std::getenv(name);
#ifdef __EMSCRIPTEN__
    return nullptr;  // nothing could run it
#endif
    // DOS always names its interpreter; an empty COMSPEC, as SET COMSPEC=
    // leaves it, names none.
    if (const char* comspec = std::getenv("COMSPEC")) return *comspec ? comspec : nullptr;
    static std::string loginShell;
    const char* shell = std::getenv("SHELL");
    loginShell = shell && *shell ? shell : "/bin/sh";
    return loginShell.c_str();
}

uint32_t coreleft() {
    const uint64_t held = programHeapBytes();
    return held < memorySize ? static_cast<uint32_t>(memorySize - held) : 0;
}

namespace detail {
void resetDos(uint32_t size) {
    memorySize = size;
    saidNoInterpreter = false;
}
}  // namespace detail

namespace {

// The process's own streams as they were before main: a classic program's
// stdout and stderr are the screen itself, and come back here.
std::FILE* const processStdout = stdout;
std::FILE* const processStderr = stderr;

// To the screen at the cursor, and to `copy` when nobody sees the screen.
void writeConsole(std::string_view text, std::FILE* copy) {
    for (char c : text) {
        if (c == '\t') {
            // DOS's console expands tabs to the next multiple of 8 columns.
            REGS r{};
            r.h.ah = 0x03;
            r.h.bh = peekb(0x40, 0x62);
            int86(0x10, &r, &r);
            for (int column = r.h.dl; column == r.h.dl || column % 8 != 0; ++column) detail::teletype(' ');
            continue;
        }
        // The DOS C library writes text-mode stdout with CR LF line ends.
        if (c == '\n') detail::teletype('\r');
        detail::teletype(c);
    }
    if (host() && host()->screenShown()) return;
    std::fwrite(text.data(), 1, text.size(), copy);
    std::fflush(copy);
}

}  // namespace

void writeStdout(std::string_view text) {
    const MachineEntry entered;
    writeConsole(text, processStdout);
}
void writeStderr(std::string_view text) {
    const MachineEntry entered;
    writeConsole(text, processStderr);
}

}  // namespace machine
