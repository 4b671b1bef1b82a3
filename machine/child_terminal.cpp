// The child's pseudo-terminal: start, output, the look at /proc that tells
// whether it waits for input, and the hang-up that ends it.
#include "machine/child_terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace machine {
namespace {

struct ProcessStat {
    pid_t pid = 0;
    char state = '?';
    pid_t pgrp = 0, session = 0;
};

// Fields of /proc/PID/stat after the command name, which may hold blanks
// and parentheses itself.
bool readStat(pid_t pid, ProcessStat* stat) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    int ppid = 0, pgrp = 0, session = 0;
    char state = '?';
    if (std::sscanf(line.c_str() + close + 1, " %c %d %d %d", &state, &ppid, &pgrp, &session) != 4) return false;
    *stat = ProcessStat{pid, state, pgrp, session};
    return true;
}

template <typename Visit>
void forEachProcess(Visit visit) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        ProcessStat stat;
        if (pid > 0 && *end == '\0' && readStat(pid_t(pid), &stat)) visit(stat);
    }
    ::closedir(proc);
}

// The process `root` and its descendants, by the kernel's lists of each
// thread's children: the few of a command, where a walk over all of /proc
// costs a millisecond for every step a script takes.  False, having
// visited nothing, where the lists are not there (then walk all of /proc).
template <typename Visit>
bool forEachDescendant(pid_t root, Visit visit) {
    std::vector<pid_t> queue{root};
    bool listed = false;
    for (size_t i = 0; i < queue.size() && queue.size() < 4096; ++i) {
        const std::string tasks = "/proc/" + std::to_string(queue[i]) + "/task";
        DIR* dir = ::opendir(tasks.c_str());
        if (!dir) continue;
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/children");
            if (!in) continue;
            listed = true;
            for (long child; in >> child;) queue.push_back(pid_t(child));
        }
        ::closedir(dir);
    }
    if (!listed) return false;
    for (pid_t pid : queue) {
        ProcessStat stat;
        if (readStat(pid, &stat)) visit(stat);
    }
    return true;
}

bool gone(char state) { return state == 'Z' || state == 'X'; }

// Kernel functions a process sleeps in while it waits on its terminal:
// the terminal read itself, or the poll/select a line editor does first.
std::string wchanOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/wchan");
    std::string where;
    std::getline(in, where);
    return where;
}

bool sleepsOnInput(std::string_view where) {
    for (std::string_view name : {"wait_woken", "n_tty_read", "tty_read", "poll_schedule_timeout", "do_select",
                                  "do_sys_poll", "core_sys_select"}) {
        if (where.starts_with(name)) return true;
    }
    return false;
}

// A parent waiting for its children (sh -c running the command, a
// script's shell) waits for whatever they wait for.
bool sleepsOnChildren(std::string_view where) { return where.starts_with("do_wait"); }

std::vector<std::string> childEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& change : changes) replaced |= nameOf(change) == nameOf(entry);
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), changes.begin(), changes.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

std::vector<pid_t> sessionProcesses(pid_t sid) {
    std::vector<pid_t> found;
    forEachProcess([&](const ProcessStat& s) {
        if (s.session == sid && !gone(s.state)) found.push_back(s.pid);
    });
    return found;
}

ChildTerminal::~ChildTerminal() { end(); }

bool ChildTerminal::start(const std::string& program, const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment, int columns, int rows,
                          std::string* error) {
    // Everything the child needs is made before fork: after it, only calls
    // that are safe in a copy of a threaded process.
    std::vector<std::string> env = childEnvironment(environment);
    std::vector<std::string> args = argv;
    std::vector<char*> envp = pointers(env), argp = pointers(args);
    int reason[2];
    if (::pipe2(reason, O_CLOEXEC) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    std::fflush(nullptr);  // nothing buffered may come out twice
    const pid_t pid = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid == 0) {
        ::close(reason[0]);
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        for (int s = 1; s < NSIG; ++s) ::sigaction(s, &plain, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // None of Lumora's files (its window's connection, scripts, the
        // pictures it writes) goes to the command.
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
            for (int fd = 3; fd < 1024; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        termios t;
        if (::tcgetattr(STDIN_FILENO, &t) == 0) {
            t.c_iflag |= IUTF8;  // line editing erases whole UTF-8 characters
            ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
        }
        ::execve(program.c_str(), argp.data(), envp.data());
        const int e = errno;
        [[maybe_unused]] const ssize_t n = ::write(reason[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(reason[1]);
    if (pid < 0) {
        *error = std::strerror(errno);
        ::close(reason[0]);
        master_ = -1;
        return false;
    }
    pid_ = pid;
    ended_ = reaped_ = false;
    // The pipe closes on a successful exec, or brings errno.
    int e = 0;
    ssize_t n;
    while ((n = ::read(reason[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    ::close(reason[0]);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    char name[64];
    slave_ = ::ptsname_r(master_, name, sizeof name) == 0 ? name : "";
    if (n == sizeof e) {
        end(0);
        *error = std::strerror(e);
        return false;
    }
    return true;
}

bool ChildTerminal::read(std::string& out, size_t limit) {
    if (master_ < 0) return false;
    // A terminal gives a few KiB a read, however much waits.
    char chunk[16384];
    size_t taken = 0;
    while (taken < limit) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n > 0) {
            out.append(chunk, size_t(n));
            taken += size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // EAGAIN: all there is for now; EIO or 0: every slave side closed.
            return n < 0 && errno == EAGAIN;
        }
    }
    return true;
}

void ChildTerminal::write(std::string_view bytes) {
    while (master_ >= 0 && !bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(size_t(n));
        } else if (n < 0 && errno == EAGAIN) {
            // The child reads no more for now: what it has not taken is
            // dropped rather than stopping the program's window.
            return;
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

bool ChildTerminal::ended() {
    if (pid_ < 0 || ended_) return true;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
        ended_ = reaped_ = true;
        status_ = done == pid_ ? status : 0;
    }
    return ended_;
}

bool ChildTerminal::waitingForInput() const {
    if (master_ < 0) return false;
    const pid_t group = ::tcgetpgrp(master_);
    if (group <= 0) return false;
    bool any = false, all = true;
    auto look = [&](const ProcessStat& s) {
        if (s.pgrp != group || gone(s.state) || !all) return;
        const std::string where = s.state == 'S' ? wchanOf(s.pid) : std::string();
        if (sleepsOnInput(where)) any = true;
        else if (!sleepsOnChildren(where)) all = false;
    };
    // The foreground group's processes descend from the command (one that
    // its parent left behind is not looked at: it is taken as waiting).
    if (!forEachDescendant(pid_, look)) forEachProcess(look);
    return any && all;
}

int ChildTerminal::inputPending() const {
    if (master_ < 0 || slave_.empty()) return -1;
    // Opened for the question only: held open, it would keep the terminal
    // from hanging up when the child ends.
    const int fd = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // The line discipline's poll first takes in what is still on its way
    // from the master, so a key just written counts.
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    ::close(fd);
    if (ready < 0) return -1;
    return ready > 0 && (p.revents & POLLIN) ? 1 : 0;
}

void ChildTerminal::end(int patienceMs) {
    if (pid_ < 0) return;
    const pid_t group = master_ >= 0 ? ::tcgetpgrp(master_) : -1;
    if (group > 0 && group != ::getpgrp()) {  // never Lumora's own
        ::kill(-group, SIGHUP);
        ::kill(-group, SIGCONT);  // a stopped job takes its hang-up too
    }
    for (pid_t p : sessionProcesses(pid_)) {
        ::kill(p, SIGHUP);
        ::kill(p, SIGCONT);
    }
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    for (;;) {
        ended();
        if (reaped_ && sessionProcesses(pid_).empty()) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        sleepMs(10);
    }
    for (pid_t p : sessionProcesses(pid_)) ::kill(p, SIGKILL);
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        if (!ended_) status_ = status;
        ended_ = reaped_ = true;
    }
    pid_ = -1;
}

}  // namespace machine
