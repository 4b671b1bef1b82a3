/*
 * Starts one process, waits for it under a deadline and sorts its end into three cases: timed out,
 * killed by a signal, or exited with a code. The parent alternates a non-blocking waitpid with a
 * short poll and reaps the child on both ways out of the loop. describe looks at the timeout
 * first, since code stays 0 after one.
 */
#include "tools/soak/child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace soak {

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                     const std::string& folder, int timeoutSeconds) {
    // Built before the fork: the callers are worker threads, and a child forked from one should
    // not allocate before execve. The pointers borrow from argv and environment.
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const std::string out = folder + "/stdout.txt", err = folder + "/stderr.txt";

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Its own process group, so a timeout ends whatever it started too.
        ::setpgid(0, 0);
        const int in = ::open("/dev/null", O_RDONLY);
        // Opened before the chdir, so a relative folder is still resolved from the parent's
        // directory.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::dup2(in, 0), ::dup2(o, 1), ::dup2(e, 2);
        ::execve(args[0], args.data(), env.data());
        ::_exit(127);
    }
    ChildResult result;
    if (pid < 0) {
        result.code = 126;
        return result;
    }
    // Where the kernel lacks this call the result is -1, and the poll below becomes a plain sleep.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // The second kill covers a child that has not reached setpgid and so has no group of
            // its own yet.
            result.timedOut = true;
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        // Wake when the child ends (its pidfd turns readable), or after a slice.
        pollfd wake{pidfd, POLLIN, 0};
        const int slice = static_cast<int>(left.count() < 100 ? left.count() : 100);
        ::poll(pidfd >= 0 ? &wake : nullptr, pidfd >= 0 ? 1 : 0, slice);
    }
    if (pidfd >= 0) ::close(pidfd);
    if (!result.timedOut) {
        if (WIFSIGNALED(status)) {
            result.signalled = true;
            result.code = WTERMSIG(status);
        } else {
            result.code = WEXITSTATUS(status);
        }
    }
    return result;
}

std::string describe(const ChildResult& r) {
    if (r.timedOut) return "timed out";
    if (r.signalled) return std::string("killed by signal ") + std::to_string(r.code) + " (" + strsignal(r.code) + ")";
    return "exit code " + std::to_string(r.code);
}

}  // namespace soak
