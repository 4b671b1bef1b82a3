// A child process on a pseudo-terminal of its own, and its ending: what
// system() runs, never on the terminal Lumora was started from.  Not in
// builds that cannot run processes.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace machine {

class ChildTerminal {
public:
    ChildTerminal() = default;
    ~ChildTerminal();  // ends the child as end() does
    ChildTerminal(const ChildTerminal&) = delete;
    ChildTerminal& operator=(const ChildTerminal&) = delete;

    // Runs `program` with `argv` (argv[0] included) on a new terminal of
    // columns x rows, in the current folder, in a session of its own, with
    // the process environment changed by `environment` ("NAME=value"
    // entries replace or add).  False, with the reason (strerror) in
    // `error`, when the terminal cannot be made or the program cannot run.
    bool start(const std::string& program, const std::vector<std::string>& argv,
               const std::vector<std::string>& environment, int columns, int rows, std::string* error);

    // Appends what the child wrote, as far as it is there now; at most
    // `limit` bytes.  False once the terminal is hung up (nothing more comes).
    bool read(std::string& out, size_t limit = 1 << 16);
    // The master side, for poll().
    int fd() const { return master_; }
    void write(std::string_view bytes);

    // True once the program started has ended; `status` (waitpid's) is kept
    // for exitStatus().  Does not reap the child before end().
    bool ended();
    int exitStatus() const { return status_; }

    // True when every process of the terminal's foreground group sleeps in a
    // terminal read (or the poll or select before one), or waits for its
    // children, and one at least reads: the child waits for input.
    bool waitingForInput() const;

    // Whether the child's side of the terminal holds input its program has
    // not read (in line mode: a whole line), what was written to the
    // master included: 1 or 0; -1 when that cannot be known.
    int inputPending() const;

    // Hangs up: SIGHUP to the terminal's foreground group and to every
    // process of the child's session, the master closed; after `patienceMs`
    // SIGKILL for whatever is left.  Reaps the child.  Safe to call twice.
    void end(int patienceMs = 2000);

private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string slave_;  // the terminal's name, /dev/pts/N
    int status_ = 0;
    bool ended_ = false;
    bool reaped_ = false;
};

// Processes of session `sid` that are not zombies.
std::vector<pid_t> sessionProcesses(pid_t sid);

}  // namespace machine
