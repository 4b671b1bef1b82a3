/*
 * Runs a program on a pseudo-terminal and plays the terminal's part for it. start() forks the
 * child and sets master_ and pid_, which the later calls work on. All output is read in pump(),
 * which appends it to output_, feeds it to screen_ and sends the emulator's answers back, so the
 * program makes progress only as far as some wait keeps pumping. waitFor(), settle() and wait()
 * are loops around pump() with a deadline, and ended_ records that the child has been reaped.
 */
#include "tests/terminal/pty_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace terminal_test {
namespace {

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point t) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

}  // namespace

PtySession::PtySession(int columns, int rows) : screen_(columns, rows) {}

PtySession::~PtySession() {
    // Once wait() has reaped the child its pid may belong to another process, so only a child not
    // yet reaped is killed.
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

bool PtySession::start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    struct winsize ws {};
    ws.ws_col = uint16_t(screen_.columns());
    ws.ws_row = uint16_t(screen_.rows());
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("LUMORA_", 0) == 0 || v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            v.rfind("SDL_", 0) == 0 || v.rfind("TERM=", 0) == 0 || v.rfind("COLORTERM=", 0) == 0 ||
            v.rfind("LANG=", 0) == 0 || v.rfind("LC_", 0) == 0)
            continue;
        environment.push_back(v);
    }
    environment.push_back("LUMORA_HOST=terminal");
    environment.push_back("TERM=xterm-256color");
    environment.push_back("LANG=C.UTF-8");
    for (const std::string& e : env) {
        // The name keeps its '=', so TERM=linux replaces TERM=xterm-256color but leaves a variable
        // such as TERMINFO alone. This runs after the defaults are added, so that `env` can
        // override or remove them.
        const std::string name = e.substr(0, e.find('=') + 1);
        std::erase_if(environment, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
        if (e.back() != '=') environment.push_back(e);  // NAME= removes it
    }
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // These pointers borrow from the strings in argv and environment, which stay alive until
        // execve replaces the process.
        std::vector<char*> args, envp;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // execve does not search PATH, so argv[0] must be a path. If it fails, _exit skips the
        // exit handlers copied from the parent, and wait() reports 127.
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    tcgetattr(master_, &startModes_);
    // With O_NONBLOCK an idle or full terminal gives EAGAIN, which pump() and send() handle,
    // instead of blocking past a deadline.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void PtySession::pump(int ms) {
    const auto start = Clock::now();
    for (;;) {
        const int left = ms - msSince(start);
        struct pollfd p {master_, POLLIN, 0};
        // Clamped to 0 because a negative timeout would make poll wait forever. Output that is
        // already there is still drained after `ms` has run out; the loop ends once nothing is
        // ready.
        const int ready = ::poll(&p, 1, std::max(left, 0));
        if (ready > 0) {
            char buffer[65536];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                const std::string chunk(buffer, size_t(n));
                output_ += chunk;
                screen_.feed(chunk);
                std::string answers = screen_.takeAnswers();
                if (filter_ && !answers.empty()) answers = filter_(answers);
                if (!answers.empty()) send(answers);
                continue;
            }
            if (n < 0 && errno == EAGAIN) continue;
            // EIO: every slave closed; the program has ended.
            return;
        }
        if (left <= 0) return;
    }
}

bool PtySession::waitFor(const std::function<bool()>& done, int timeoutMs) {
    const auto start = Clock::now();
    // The condition is tested before the deadline, so one that already holds succeeds without
    // pumping.
    while (!done()) {
        if (msSince(start) > timeoutMs) return false;
        pump(20);
    }
    return true;
}

bool PtySession::waitForText(const std::string& utf8, int timeoutMs) {
    return waitFor([&] { return screen_.contains(utf8); }, timeoutMs);
}

void PtySession::settle(int quietMs, int timeoutMs) {
    const auto start = Clock::now();
    while (msSince(start) < timeoutMs) {
        const size_t before = output_.size();
        pump(quietMs);
        // output_ only grows, so an unchanged size means that a whole quiet period passed without
        // output.
        if (output_.size() == before) return;
    }
}

void PtySession::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += size_t(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    }
}

void PtySession::click(int column, int row) {
    // SGR mouse reports count cells from 1: click(3, 0) sends "4;1". Button code 35 is motion with
    // no button held, 0 is the left button, and the final M or m tells press from release.
    const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    send("\x1b[<35;" + at + "M");  // moved there first, as a hand would
    pump(50);
    send("\x1b[<0;" + at + "M");
    pump(50);
    send("\x1b[<0;" + at + "m");
}

void PtySession::resize(int columns, int rows) {
    // The emulator changes size first, so what the program redraws on SIGWINCH is read at the new
    // size.
    screen_.resize(columns, rows);
    struct winsize ws {};
    ws.ws_col = uint16_t(columns);
    ws.ws_row = uint16_t(rows);
    ioctl(master_, TIOCSWINSZ, &ws);  // the foreground group gets SIGWINCH
}

void PtySession::signal(int sig) { kill(pid_, sig); }

int PtySession::wait(int timeoutMs) {
    const auto start = Clock::now();
    while (!ended_) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            ended_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (msSince(start) > timeoutMs) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            ended_ = true;
            return -1;
        }
        // Pumping while waiting keeps the child from blocking on a full terminal buffer, which
        // would stop it from ever exiting.
        pump(20);
    }
    pump(50);  // what is left in the terminal
    return status_;
}

pid_t PtySession::childOfLeader() const {
    std::ifstream children("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
    // Stays -1 when the list is empty or cannot be opened.
    pid_t child = -1;
    children >> child;
    return child;
}

bool stopped(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may itself hold spaces or ')', so the last ')' is
    // the one to look for. In "123 (a) b) T 1" the state letter is two places after it.
    const size_t paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'T';
}

struct termios PtySession::modes() const {
    struct termios t {};
    tcgetattr(master_, &t);
    return t;
}

}  // namespace terminal_test
