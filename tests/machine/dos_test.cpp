// DOS services: the command interpreter, cls, the environment, free memory
// and standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "machine/dos.h"
#include "machine/exit_commands.h"
#include "machine/machine.h"
#include "machine/keyboard.h"
#include "machine/program_heap.h"
#include "machine/registers.h"
#include "machine/timer.h"
#include "machine/vga.h"

namespace {

using machine::REGS;

// Sets or removes an environment variable for one test.
class ScopedEnv {
public:
    // Sets the variable, or removes it when value is null, after saving what was there. An empty
    // string is a value of its own and differs from null, a difference the COMSPEC tests depend
    // on.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Objects for the same name may be nested: they are destroyed in reverse order, so the inner
    // one puts back the outer one's value and the outer one the value from before the test.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Kept as a pointer, not copied, so the caller's string must outlive this object. String
    // literals do.
    const char* name_;
    // Holds no value when the variable was not set, which the destructor must tell apart from a
    // variable set to "".
    std::optional<std::string> old_;
};

// Builds a path and creates nothing. The process number keeps test runs going on side by side
// apart: leaf "flag" in process 42 gives /tmp/lumora_dos_test_42_flag when TMPDIR is unset or
// empty. TMPDIR is read at each call, so a test that changes it asks for its path first.
std::string scratchPath(const char* leaf) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/lumora_dos_test_" +
           std::to_string(::getpid()) + "_" + leaf;
}

class Dos : public ::testing::Test {
protected:
    // Each test starts on a machine reset to default settings. If the reset fails, the fatal
    // assertion keeps the test body from running.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    }
    // The hosts are local variables of the test bodies, so the machine must not carry a pointer to
    // one into the next test.
    void TearDown() override { machine::setHost(nullptr); }

    // Int 10h function 02h takes the row in DH and the column in DL. Zeroing the registers first
    // also selects page 0 in BH.
    static void setCursor(int column, int row) {
        REGS r{};
        r.h.ah = 0x02;
        r.h.dl = static_cast<uint8_t>(column);
        r.h.dh = static_cast<uint8_t>(row);
        machine::int86(0x10, &r, &r);
    }
    // Int 10h function 03h answers in DX, so one number checks both coordinates: row 1, column 1
    // is 0x0101 and the home position is 0.
    static uint16_t cursor() {  // DH row, DL column
        REGS r{};
        r.h.ah = 0x03;
        machine::int86(0x10, &r, &r);
        return r.x.dx;
    }
};

TEST_F(Dos, NullCommandTellsWhetherComspecNamesAnInterpreter) {
    // An ordinary file that exists but has no execute permission, to show that existence alone
    // does not make an interpreter.
    const std::string plainFile = scratchPath("plain");
    std::ofstream(plainFile) << "not a program\n";
    ::chmod(plainFile.c_str(), 0644);

    struct Case {
        const char* comspec;
        const char* shell;
        bool present;
    };
    // COMSPEC, when set, decides alone: the second case fails although its SHELL is usable. SHELL
    // counts only when COMSPEC is unset, and there an empty SHELL is treated like an unset one.
    const Case cases[] = {
        {"/bin/sh", nullptr, true},
        {"/nonexistent/COMMAND.COM", "/bin/sh", false},
        {"/", nullptr, false},  // a directory
        {plainFile.c_str(), nullptr, false},
        {"", "/bin/sh", false},  // set but empty: none
        // Unset: the login shell, else /bin/sh.
        {nullptr, "/bin/sh", true},
        {nullptr, "/nonexistent/shell", false},
        {nullptr, nullptr, true},
        {nullptr, "", true},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so unset variables are given a
        // printable name for the trace.
        SCOPED_TRACE(std::string(c.comspec ? c.comspec : "(unset)") + " SHELL=" + (c.shell ? c.shell : "(unset)"));
        ScopedEnv env("COMSPEC", c.comspec);
        ScopedEnv shell("SHELL", c.shell);
        // With a null command, system runs nothing and answers whether an interpreter is present.
        // Any nonzero answer means yes, hence the comparison with 0 first.
        EXPECT_EQ(machine::system(nullptr) != 0, c.present);
    }
    std::remove(plainFile.c_str());
}

TEST_F(Dos, ComspecIsAlwaysThereUnlessSetEmpty) {
    struct Case {
        const char* comspec;
        const char* shell;
        const char* seen;  // null: none
    };
    // The value seen is the text of the variable and does not depend on the file existing, so
    // these cases hold on a system without fish or bash. An empty COMSPEC reads as no variable at
    // all.
    const Case cases[] = {
        {"/usr/bin/fish", "/bin/bash", "/usr/bin/fish"},
        {nullptr, "/bin/bash", "/bin/bash"},
        {nullptr, nullptr, "/bin/sh"},
        {nullptr, "", "/bin/sh"},
        {"", "/bin/bash", nullptr},
    };
    for (const Case& c : cases) {
        ScopedEnv env("COMSPEC", c.comspec);
        ScopedEnv shell("SHELL", c.shell);
        const char* seen = machine::getenv("COMSPEC");
        if (c.seen) {
            ASSERT_NE(seen, nullptr);
            EXPECT_STREQ(seen, c.seen);
        } else {
            EXPECT_EQ(seen, nullptr);
        }
    }
}

TEST_F(Dos, ClsBlanksTheTextScreenAndHomesTheCursor) {
    for (const char* command : {"cls", "CLS", " cls "}) {
        SCOPED_TRACE(command);
        // Each cell holds the character in its low byte and the colour attribute in its high byte.
        // 0x1F58 is an 'X' in attribute 1Fh, and the blank expected after cls is 0x0720, a space
        // in attribute 07h.
        uint16_t* cells = machine::textMemory();
        std::fill_n(cells, 80 * 25, 0x1F58);
        // Moves the cursor away from the corner, as a cursor already at 0 would hide a cls that
        // fails to home it.
        setCursor(17, 9);

        EXPECT_EQ(machine::system(command), 0);
        int notBlank = 0;
        // Counts the wrong cells first, so a failure gives one message with a number rather than
        // up to 2000 messages.
        for (int i = 0; i < 80 * 25; ++i) notBlank += cells[i] != 0x0720;
        EXPECT_EQ(notBlank, 0);
        EXPECT_EQ(cursor(), 0);
    }
}

TEST_F(Dos, CommandRunsThroughTheShellAndReportsItsStatus) {
    EXPECT_EQ(machine::system("exit 3"), 3);
    EXPECT_EQ(machine::system("true"), 0);
    // Command substitution and quoting need a shell: if the words were passed straight to the test
    // program, the comparison would not hold.
    EXPECT_EQ(machine::system("test \"$(echo a b)\" = 'a b'"), 0) << "not run by a shell";
    // The shell kills itself here. Death by a signal is reported in the shell's own convention,
    // 128 plus the signal number, so SIGTERM (15) gives 143.
    EXPECT_EQ(machine::system("kill -TERM $$"), 128 + SIGTERM);
}

TEST_F(Dos, HostKeepsTheWindowAliveWhileTheCommandRuns) {
    // The command can only end once the host has been called while waiting.
    const std::string flag = scratchPath("flag");
    // A file left from an earlier run would let the command end without any call to the host.
    std::remove(flag.c_str());
    class FlagHost : public machine::Host {
    public:
        explicit FlagHost(std::string flag) : flag_(std::move(flag)) {}
        int keepAlives = 0;
        void poll(bool) override {}
        void keepAlive() override {
            // The file is made on the first call only. The temporary stream is closed at the end
            // of the statement, so the flag is complete when the shell's loop next tests for it.
            if (keepAlives++ == 0) std::ofstream(flag_) << "go";
        }
        bool quitRequested() const override { return false; }

    private:
        std::string flag_;
    } host(flag);
    machine::setHost(&host);

    // The loop has no limit of its own: it ends when keepAlive has made the file. The status 7
    // then shows that the wait went on to the command's real end.
    const std::string command = "while [ ! -e '" + flag + "' ]; do :; done; exit 7";
    EXPECT_EQ(machine::system(command.c_str()), 7);
    EXPECT_GE(host.keepAlives, 1);
    std::remove(flag.c_str());
}

// Stands in for the window while a command runs: types its lines, one
// each time the command waits for input, and quits when told to.
class TerminalHost : public machine::Host {
public:
    std::vector<std::string> lines;  // '\r' Enter, '\x03' Ctrl+C; at most 16 keys each
    std::function<bool()> quitWhen;  // asked at every wait
    // Machine ticks to let pass at each wait. With the default 0, this host does not move machine
    // time on while a command runs.
    uint32_t ticksPerWait = 0;
    int keepAlives = 0;

    void poll(bool) override {}
    // Called over and over while a command runs. Each call counts itself, moves time on, decides
    // whether to quit and then types at most one line, so later lines wait for later calls.
    void keepAlive() override {
        ++keepAlives;
        if (ticksPerWait) machine::advanceTicks(ticksPerWait);
        if (quitWhen && quitWhen()) quit_ = true;
        // A command that never ends fails the test instead of hanging it.
        if (std::chrono::steady_clock::now() - start_ > std::chrono::seconds(20)) quit_ = true;
        // Keys are held back until waitChildQuiet says the command has gone quiet. The test of
        // next_ comes first, so the question is asked only while there are lines left to type.
        if (next_ < lines.size() && machine::waitChildQuiet()) {
            // A key word has the scan code in the high byte and the character in the low byte.
            // Plain characters all carry scan code 1Eh, since the command reads the character: 'h'
            // becomes 0x1E68.
            for (char c : lines[next_])
                machine::pushKey(c == '\r' ? 0x1C0D : c == '\x03' ? 0x2E03 : uint16_t(0x1E00 | uint8_t(c)));
            ++next_;
        }
    }
    bool quitRequested() const override { return quit_; }
    bool typedAll() const { return next_ == lines.size(); }

private:
    // Once set it stays set, so a host object serves one command only.
    bool quit_ = false;
    size_t next_ = 0;
    // The 20 second limit runs from the making of the host, not from the start of the command.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Takes the low byte of each of the row's 80 cells and drops the trailing spaces. On a blank row
// the search returns npos, and adding 1 wraps it to 0, so the result is the empty string.
std::string screenRow(int row) {
    std::string text;
    for (int c = 0; c < 80; ++c) text += char(machine::textMemory()[row * 80 + c] & 0xFF);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Every row ends in a line feed, the blank ones too, so a search for "\n42\n" finds a row that
// holds exactly 42 and not a 42 within other text.
std::string screenText() {
    std::string all;
    for (int r = 0; r < 25; ++r) all += screenRow(r) + "\n";
    return all;
}

// A file of /proc, read whole; empty once the process is gone.
std::string procFile(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY);
    // A process may end between the listing of /proc and this open, so a failure is an ordinary
    // outcome and gives empty text.
    if (fd < 0) return text;
    char chunk[4096];
    // Files of /proc report a size of 0, so the text is read in chunks until read returns 0 or
    // fails.
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, size_t(n));
    ::close(fd);
    return text;
}

// Live (not zombie) processes running `program` (their argv[0]).
int processesOf(const std::string& program) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // In /proc the folders with all-digit names are the processes; other entries are passed
        // over.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string cmdline = procFile(entry.path() / "cmdline");
        const std::string stat = procFile(entry.path() / "stat");
        // The program's name stands in parentheses and may itself contain one, so the last ')'
        // marks its end and the state letter follows two characters later. In "42 (a) b) Z" that
        // ')' is at 8 and the Z at 10.
        const size_t close = stat.rfind(')');
        // Empty text, from a process that has just gone, counts as a zombie. Testing for npos
        // first also matters because compare throws when its start lies beyond the end of the
        // string.
        const bool zombie = close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
        // The arguments in cmdline are each ended by a zero byte. Including that byte makes the
        // whole of argv[0] match, so a longer name with the same start is not counted, nor is a
        // shell that merely mentions the program.
        if (!zombie && cmdline.compare(0, program.size() + 1, program + '\0') == 0) ++found;
    }
    return found;
}

TEST_F(Dos, CommandRunsOnATerminalShownOnTheTextScreen) {
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    // Compared by the shell: the folder's name may be longer than a row.
    ScopedEnv folder("DOS_TEST_HERE", here);
    TerminalHost host;
    machine::setHost(&host);
    // Text still buffered from before must go out now, or it would land in the capture and look
    // like a leak.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    // Each part prints a fact about the terminal. stty gives rows before columns, hence "25 80"
    // after "80 25". The word red has no line end, so the list of the shell's open files, sent to
    // standard error, follows it on the same row.
    const int status = machine::system(
        "printf '%s %s %s ' \"$TERM\" \"$COLUMNS\" \"$LINES\"; stty size; "
        "if [ \"$(pwd)\" = \"$DOS_TEST_HERE\" ]; then echo here; else pwd; fi; "
        "test -t 0 && test -t 1 && echo terminal; printf '\\033[31mred'; "
        "ls /proc/$$/fd | tr '\\n' ' ' >&2; exit 4");
    // The capture ends before the checks, so that their failure messages still reach the real
    // output.
    const std::string leaked = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 4);
    EXPECT_EQ(screenRow(0), "xterm 80 25 25 80") << screenText();
    EXPECT_EQ(screenRow(1), "here") << "the host's current folder\n" << screenText();
    EXPECT_EQ(screenRow(2), "terminal");
    EXPECT_EQ(screenRow(3).substr(0, 3), "red");
    EXPECT_EQ(screenRow(3).substr(3), "0 1 2") << "no file of Lumora's but the terminal";
    // Cell 240 is the first of row 3. Its high byte is the attribute: the terminal's colour 31 is
    // red, which is 4 on a black background in text mode.
    EXPECT_EQ(machine::textMemory()[3 * 80] >> 8, 0x04);
    EXPECT_EQ(leaked, "") << "nothing reaches Lumora's own terminal";
}

TEST_F(Dos, KeysOfTheBiosBufferAreTheCommandsKeyboard) {
    TerminalHost host;
    host.lines = {"hello\r", "x\x03"};  // Ctrl+C interrupts the second read
    machine::setHost(&host);
    // The trap is set after the first read, so the first line arrives normally and the second is
    // cut off by the interrupt. Status 9 comes from the trap; 1 would mean that Ctrl+C was taken
    // as ordinary input.
    const int status = machine::system("read a; echo \"got:$a\"; trap 'echo INT; exit 9' INT; read b; exit 1");
    EXPECT_EQ(status, 9);
    EXPECT_NE(screenText().find("got:hello\n"), std::string::npos) << screenText();
    EXPECT_NE(screenText().find("INT\n"), std::string::npos) << screenText();
}

TEST_F(Dos, ExitEndsTheInterpreterOneLevelAtATime) {
    const std::string tmp = scratchPath("tmp");
    std::filesystem::create_directories(tmp);
    // A temporary folder used by this test alone, so that finding it empty at the end proves the
    // cleanup.
    ScopedEnv tmpdir("TMPDIR", tmp.c_str());
    ScopedEnv comspec("COMSPEC", "/bin/sh");
    ScopedEnv prompt("PS1", "$ ");
    TerminalHost host;
    // Starts an inner shell, ends it, proves the outer one still runs, then ends that too. The
    // mixed cases show that EXIT works however it is written. The sum is typed as 6*7, so a 42 on
    // the screen must come from the shell's answer and not from the echo of the keys.
    host.lines = {"sh\r", "EXIT\r", "echo $((6*7))\r", "Exit\r"};
    machine::setHost(&host);
    machine::system(machine::getenv("COMSPEC"));
    EXPECT_TRUE(host.typedAll());
    EXPECT_FALSE(host.quitRequested()) << "ended by EXIT, not by the test's time limit";
    EXPECT_NE(screenText().find("\n42\n"), std::string::npos) << "the outer shell outlived the inner one\n"
                                                              << screenText();
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the EXIT folder is removed";
    EXPECT_EQ(screenText().find("Hangup"), std::string::npos) << "the outer shell says nothing\n" << screenText();
    std::filesystem::remove_all(tmp);
}

TEST_F(Dos, FoldersOfInstancesThatAreGoneAreRemovedOthersKept) {
    namespace fs = std::filesystem;
    const std::string tmp = scratchPath("abandoned");
    fs::create_directories(tmp);
    ScopedEnv tmpdir("TMPDIR", tmp.c_str());
    // A child that ends at once and is then waited for yields a process number that no longer
    // names a running process.
    const pid_t gone = ::fork();
    // _exit skips the exit handlers and buffered output that the child inherited, which would
    // otherwise run or be written a second time.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = "lumora-exit-" + std::to_string(gone) + "-";
    // The folder has contents, so removing it takes more than deleting an empty folder.
    fs::create_directories(tmp + "/" + dead + "a1b2c3/EXIT");
    fs::create_directories(tmp + "/kept/target");
    const std::vector<std::string> kept = {
        "lumora-exit-" + std::to_string(::getpid()) + "-x1y2z3",   // this process
        "lumora-exit-" + std::to_string(::getppid()) + "-x1y2z3",  // a running one
        "lumora-exit-AbCdEf",                                      // no process named
        "other-" + std::to_string(gone) + "-a1b2c3",
    };
    for (const std::string& name : kept) fs::create_directories(tmp + "/" + name);
    // The link bears a dead process's name but leads to a folder that must survive. Both the link
    // and its target are checked below.
    fs::create_directory_symlink(tmp + "/kept", tmp + "/" + dead + "link");  // never followed

    machine::removeAbandonedExitFolders();
    EXPECT_FALSE(fs::exists(tmp + "/" + dead + "a1b2c3"));
    for (const std::string& name : kept) EXPECT_TRUE(fs::is_directory(tmp + "/" + name)) << name;
    EXPECT_TRUE(fs::is_symlink(tmp + "/" + dead + "link"));
    EXPECT_TRUE(fs::is_directory(tmp + "/kept/target"));
    {
        // The inner block destroys this object before the whole temporary folder is removed.
        const machine::ExitCommands mine;
        ASSERT_FALSE(mine.path().empty());
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the name begins with this prefix.
        EXPECT_EQ(fs::path(mine.path()).filename().string().rfind("lumora-exit-" + std::to_string(::getpid()) + "-", 0), 0u)
            << "named after the process, which later instances look at";
        machine::removeAbandonedExitFolders();
        EXPECT_TRUE(fs::is_directory(mine.path()));
    }
    fs::remove_all(tmp);
}

TEST_F(Dos, InterpreterStartsOnTheLineAfterTheProgramsOutput) {
    ScopedEnv comspec("COMSPEC", "/bin/sh");
    ScopedEnv prompt("PS1", "$ ");
    TerminalHost host;
    host.lines = {"exit\r"};
    machine::setHost(&host);
    // The text has no line end and leaves the cursor at column 22 of row 0. The prompt must
    // nevertheless begin at column 0 of row 1.
    machine::writeStdout("Type EXIT to return...");
    EXPECT_EQ(machine::system("/bin/sh"), 0);
    EXPECT_EQ(screenRow(0), "Type EXIT to return...");
    EXPECT_EQ(screenRow(1).rfind("$ exit", 0), 0u) << screenText();
}

TEST_F(Dos, AnEmptyComspecIsSaidOnceAndRunsNothing) {
    ScopedEnv comspec("COMSPEC", "");
    testing::internal::CaptureStderr();
    const uint32_t before = machine::ticks();
    // An empty COMSPEC reads as null, so both calls pass a null command. The exact comparison of
    // standard error below shows that the message came once, not twice.
    EXPECT_EQ(machine::system(machine::getenv("COMSPEC")), 0);
    EXPECT_EQ(machine::system(nullptr), 0);
    EXPECT_EQ(machine::ticks(), before) << "back at once";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lumora: COMSPEC is set empty: no command interpreter to run\n");
}

TEST_F(Dos, InterpreterThatCannotRunSaysWhyForAMoment) {
    ScopedEnv comspec("COMSPEC", "/nonexistent/COMMAND.COM");
    TerminalHost host;
    // Machine time moves one tick for each wait, so the length of the pause can be measured in
    // ticks without depending on the speed of the computer.
    host.ticksPerWait = 1;
    machine::setHost(&host);
    const uint32_t before = machine::ticks();
    EXPECT_EQ(machine::system("/nonexistent/COMMAND.COM"), -1);
    EXPECT_EQ(screenRow(0), "cannot run /nonexistent/COMMAND.COM: No such file or directory");
    // The timer runs at about 18.2 ticks a second, so two seconds are 36.4 ticks; the range 36 to
    // 38 leaves room for rounding and a last wait.
    EXPECT_GE(machine::ticks() - before, 36u) << "two seconds of machine time";
    EXPECT_LE(machine::ticks() - before, 38u);
}

TEST_F(Dos, QuittingHangsUpTheCommandAndKillsWhatIsLeft) {
    // A copy of sleep under a name of our own, so its processes can be found.
    const std::string sleeper = scratchPath("sleeper");
    std::filesystem::copy_file("/bin/sleep", sleeper, std::filesystem::copy_options::overwrite_existing);
    ::chmod(sleeper.c_str(), 0755);
    struct Case {
        const char* name;
        std::string command;
    };
    // An ignored signal stays ignored in the programs a shell starts, so in the last case the
    // sleeper does not react to the hang-up either and has to be killed.
    const Case cases[] = {
        {"hang-up ends it", sleeper + " 30"},
        {"background job too", sleeper + " 30 & " + sleeper + " 31"},
        {"deaf to the hang-up: killed", "trap '' HUP; " + sleeper + " 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalHost host;
        // Only the background case contains '&', and it starts two sleepers.
        const int expected = c.command.find('&') == std::string::npos ? 1 : 2;
        // Quits once all the expected sleepers are running. Quitting sooner could end the shell
        // before it had started them, and the test would prove nothing.
        host.quitWhen = [&] { return processesOf(sleeper) == expected; };
        machine::setHost(&host);
        const auto start = std::chrono::steady_clock::now();
        machine::system(c.command.c_str());
        // Five seconds is well below both the 30 second sleep and the host's 20 second limit, so
        // neither can be what ended the command.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(processesOf(sleeper), 0);
    }
    std::remove(sleeper.c_str());
}

TEST_F(Dos, NothingOfTheCommandOutlivesIt) {
    const std::string sleeper = scratchPath("leftover");
    std::filesystem::copy_file("/bin/sleep", sleeper, std::filesystem::copy_options::overwrite_existing);
    ::chmod(sleeper.c_str(), 0755);
    // This host never asks to quit, so the clearing up must follow from the shell's own end.
    TerminalHost host;
    machine::setHost(&host);
    EXPECT_EQ(machine::system((sleeper + " 30 & exit 0").c_str()), 0);
    EXPECT_EQ(processesOf(sleeper), 0) << "a background job is hung up with its shell";
    std::remove(sleeper.c_str());
}

TEST_F(Dos, SignalHandlingIsPutBackAfterTheCommand) {
    struct sigaction before {}, after {};
    // With no new action given, sigaction only reports the current one.
    sigaction(SIGINT, nullptr, &before);
    machine::system("exit 0");
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);

    sigset_t blocked;
    // With a null new set the mask is only read. SIGCHLD must not be left blocked once the command
    // is over.
    sigprocmask(SIG_SETMASK, nullptr, &blocked);
    EXPECT_FALSE(sigismember(&blocked, SIGCHLD));
}

TEST_F(Dos, EnvironmentIsTheProcessEnvironment) {
    ScopedEnv env("LUMORA_DOS_TEST", "C:\\DOS");
    ASSERT_NE(machine::getenv("LUMORA_DOS_TEST"), nullptr);
    EXPECT_STREQ(machine::getenv("LUMORA_DOS_TEST"), "C:\\DOS");
    ScopedEnv gone("LUMORA_DOS_TEST", nullptr);
    EXPECT_EQ(machine::getenv("LUMORA_DOS_TEST"), nullptr);
}

// The program's C++ allocations, as requested, come off the machine's
// memory and go back when freed; what was allocated before counting began
// (or by the host) never does, even when freed while counting.
TEST_F(Dos, CoreleftIsTheMemoryLessWhatTheProgramHolds) {
    machine::Settings settings;
    settings.memorySize = 1u << 20;
    ASSERT_TRUE(machine::reset(settings));
    // Made before counting starts, so that freeing it later can show that an uncounted block gives
    // nothing back.
    auto* before = new char[5000];
    machine::countProgramHeap(true);
    const uint32_t start = machine::coreleft();
    EXPECT_LE(start, 1u << 20);
    auto* a = new char[1000];
    auto* b = new std::string(200, 'x');  // the object and its characters
    // 200 characters are too many for the string's internal buffer, so it allocates 201 bytes with
    // the terminator, besides the object itself.
    EXPECT_EQ(machine::coreleft(), start - 1000 - sizeof(std::string) - 201);
    delete[] before;
    EXPECT_EQ(machine::coreleft(), start - 1000 - sizeof(std::string) - 201) << "uncounted block subtracted";
    delete b;
    EXPECT_EQ(machine::coreleft(), start - 1000);
    {
        const machine::HostAllocations host;
        std::vector<char> hostOwn(4096);
        EXPECT_EQ(machine::coreleft(), start - 1000) << "the host's allocation counted";
    }
    char* libraryOwn = nullptr;
    // The thread is joined before the check, so its allocation is finished by then. The block is
    // freed later by this thread, which must not add to the free memory either.
    std::thread([&libraryOwn] { libraryOwn = new char[4096]; }).join();
    EXPECT_EQ(machine::coreleft(), start - 1000) << "another thread's allocation counted";
    delete[] libraryOwn;
    delete[] a;
    EXPECT_EQ(machine::coreleft(), start);
    // 2 MiB are asked for on a machine of 1 MiB. An unsigned subtraction would wrap to a huge
    // number of free bytes.
    auto* huge = new char[2u << 20];
    EXPECT_EQ(machine::coreleft(), 0u) << "more than the machine has is nothing left, not a wrap";
    delete[] huge;
    // Counting is switched off so that the tests that follow begin uncounted.
    machine::countProgramHeap(false);
}

// LUMORA_MEMORY sets the size; a bad one is said and the default kept.
TEST_F(Dos, MemorySizeComesFromTheEnvironment) {
    // K and M count in 1024s, in either case. The largest size taken is 4095 MiB, which is
    // 4293918720 bytes or 4193280K; one unit more in any spelling falls back to 16 MiB, as do
    // trailing words, a sign and the too small 12.
    const struct {
        const char* value;
        uint32_t size;
    } cases[] = {{"16777216", 16u << 20}, {"640K", 640u << 10}, {"32m", 32u << 20},
                 {"4095M", 4095u << 20}, {"4096M", 16u << 20}, {"12", 16u << 20},
                 {"lots", 16u << 20},    {"8M extra", 16u << 20}, {"-1", 16u << 20},
                 {"4293918720", 4095u << 20}, {"4293918721", 16u << 20}, {"4294967295", 16u << 20},
                 {"4193280K", 4095u << 20}, {"4193281K", 16u << 20}};
    for (const auto& c : cases) {
        ScopedEnv env("LUMORA_MEMORY", c.value);
        EXPECT_EQ(machine::settingsFromEnvironment().memorySize, c.size) << c.value;
    }
    machine::Settings settings;
    settings.memorySize = 123456;
    ASSERT_TRUE(machine::reset(settings));
    EXPECT_EQ(machine::coreleft(), 123456u) << "nothing counted outside the program";
}

TEST_F(Dos, StandardOutputGoesToTheScreenAndTheProcess) {
    const std::string captured = scratchPath("stdout");
    // Empties the buffer while standard output is still the real one, so that earlier text stays
    // out of the file.
    std::fflush(stdout);
    // A second descriptor for the real output, needed to put it back after the redirection.
    const int saved = ::dup(STDOUT_FILENO);
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);

    machine::writeStdout("Hi\nX");

    // Must come before the descriptor is put back: text still in the buffer would otherwise go to
    // the real output and be missing from the file.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::ifstream in(captured);
    // The extra parentheses round the first argument keep the line from being read as the
    // declaration of a function.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(captured.c_str());
    EXPECT_EQ(written, "Hi\nX");

    const uint16_t* cells = machine::textMemory();
    EXPECT_EQ(cells[0] & 0xFF, 'H');
    EXPECT_EQ(cells[1] & 0xFF, 'i');
    EXPECT_EQ(cells[80] & 0xFF, 'X') << "a line end starts the next line at column 0";
    // Row 1, column 1: the cursor stands just after the X.
    EXPECT_EQ(cursor(), 0x0101);
}

}  // namespace
