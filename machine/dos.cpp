// DOS and C library services: the command interpreter, the environment,
// free memory and standard output.
#include "machine/dos.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/detail.h"
#include "machine/machine.h"
#include "machine/program_heap.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace machine {
namespace {

constexpr uint16_t kBlankCell = 0x0720;  // space, light grey on black
constexpr int kWaitSliceMs = 10;

uint32_t memorySize = 0;  // Settings::memorySize

bool isExecutableFile(const char* path) {
    struct stat st {};
    return path && *path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path, X_OK) == 0;
}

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

// Waits for the child until it ends, letting the host keep its window
// alive meanwhile.  A pidfd wakes us as soon as the child exits; where
// there is none, the slices are plain timeouts.
int waitForChild(pid_t pid) {
    Host* h = host();
    int status = 0;
    if (!h) {
        while (::waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return -1;
        return status;
    }
#ifdef SYS_pidfd_open
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    const int pidfd = -1;
#endif
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        h->keepAlive();
        pollfd wake{pidfd, POLLIN, 0};
        ::poll(pidfd >= 0 ? &wake : nullptr, pidfd >= 0 ? 1 : 0, kWaitSliceMs);
    }
    if (pidfd >= 0) ::close(pidfd);
    return status;
}

// Runs the command through /bin/sh on the terminal Lumora was started
// from, with the signal handling of the C library's system(): the parent
// ignores SIGINT and SIGQUIT and blocks SIGCHLD while it waits.
int runShellCommand(const char* command) {
    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    sigset_t childMask, oldMask;
    sigemptyset(&childMask);
    sigaddset(&childMask, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childMask, &oldMask);

    std::fflush(nullptr);  // nothing buffered may come out twice
    const pid_t pid = ::fork();
    if (pid == 0) {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
        sigprocmask(SIG_SETMASK, &oldMask, nullptr);
        ::execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const int status = pid < 0 ? -1 : waitForChild(pid);

    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);

    if (status < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);  // as the shell reports it
    return -1;
}

}  // namespace

int system(const char* command) {
    if (!command) return isExecutableFile(getenv("COMSPEC")) ? 1 : 0;
    if (isCls(command)) {
        clearScreen();
        return 0;
    }
    return runShellCommand(command);
}

const char* getenv(const char* name) { return name ? std::getenv(name) : nullptr; }

uint32_t coreleft() {
    const uint64_t held = programHeapBytes();
    return held < memorySize ? static_cast<uint32_t>(memorySize - held) : 0;
}

namespace detail {
void resetDos(uint32_t size) { memorySize = size; }
}  // namespace detail

void writeStdout(std::string_view text) {
    for (char c : text) {
        // The DOS C library writes text-mode stdout with CR LF line ends.
        if (c == '\n') detail::teletype('\r');
        detail::teletype(c);
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace machine
