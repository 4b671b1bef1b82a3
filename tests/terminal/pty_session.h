// A program run on a pseudo-terminal of its own, its output read by a
// terminal emulator that answers its questions, as a user's terminal
// would.  Waits are for what the screen shows, each with a deadline.
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/host/vterm_screen.h"

namespace terminal_test {

class PtySession {
public:
    PtySession(int columns, int rows);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Starts `argv` with the environment cleared of Lumora's and display
    // settings, then `env` (NAME=VALUE) added: LUMORA_HOST=terminal,
    // TERM=xterm-256color and a UTF-8 locale unless `env` says otherwise.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

    // Reads what comes for up to `ms` (less when the program ends).
    void pump(int ms);
    // Pumps until `done` holds or `timeoutMs` passed; false on the latter.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000);
    bool waitForText(const std::string& utf8, int timeoutMs = 15000);
    // Pumps until no output came for `quietMs`.
    void settle(int quietMs = 300, int timeoutMs = 10000);

    void send(const std::string& bytes);
    // What the emulator answers passes through `filter` (a terminal that
    // answers more than libvterm does).
    void filterAnswers(std::function<std::string(const std::string&)> filter) { filter_ = std::move(filter); }
    // A left click on a cell (0-based), in SGR form.
    void click(int column, int row);
    void resize(int columns, int rows);
    void signal(int sig);

    // Waits for the program to end; its exit code, 128 + N for a signal,
    // -1 when it did not end in time (it is then killed).
    int wait(int timeoutMs = 15000);
    // The program's first child (the program a shell started).
    pid_t childOfLeader() const;

    host_test::VtermScreen& screen() { return screen_; }
    const std::string& output() const { return output_; }
    // The terminal's modes now and as the program found them.
    struct termios modes() const;
    const struct termios& startModes() const { return startModes_; }

private:
    host_test::VtermScreen screen_;
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
    std::string output_;
    std::function<std::string(const std::string&)> filter_;
    struct termios startModes_ {};
};

// Whether process `pid` is stopped.
bool stopped(pid_t pid);

}  // namespace terminal_test
