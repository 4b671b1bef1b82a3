// DOS services: the command interpreter, cls, the environment, free memory
// and standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos.h"
#include "machine/machine.h"
#include "machine/registers.h"
#include "machine/vga.h"

namespace {

using machine::REGS;

// Sets or removes an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string scratchPath(const char* leaf) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/lumora_dos_test_" +
           std::to_string(::getpid()) + "_" + leaf;
}

class Dos : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
    }
    void TearDown() override { machine::setHost(nullptr); }

    static void setCursor(int column, int row) {
        REGS r{};
        r.h.ah = 0x02;
        r.h.dl = static_cast<uint8_t>(column);
        r.h.dh = static_cast<uint8_t>(row);
        machine::int86(0x10, &r, &r);
    }
    static uint16_t cursor() {  // DH row, DL column
        REGS r{};
        r.h.ah = 0x03;
        machine::int86(0x10, &r, &r);
        return r.x.dx;
    }
};

TEST_F(Dos, NullCommandTellsWhetherComspecNamesAnInterpreter) {
    const std::string plainFile = scratchPath("plain");
    std::ofstream(plainFile) << "not a program\n";
    ::chmod(plainFile.c_str(), 0644);

    struct Case {
        const char* comspec;
        const char* shell;
        bool present;
    };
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
        SCOPED_TRACE(std::string(c.comspec ? c.comspec : "(unset)") + " SHELL=" + (c.shell ? c.shell : "(unset)"));
        ScopedEnv env("COMSPEC", c.comspec);
        ScopedEnv shell("SHELL", c.shell);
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
        uint16_t* cells = machine::textMemory();
        std::fill_n(cells, 80 * 25, 0x1F58);
        setCursor(17, 9);

        EXPECT_EQ(machine::system(command), 0);
        int notBlank = 0;
        for (int i = 0; i < 80 * 25; ++i) notBlank += cells[i] != 0x0720;
        EXPECT_EQ(notBlank, 0);
        EXPECT_EQ(cursor(), 0);
    }
}

TEST_F(Dos, CommandRunsThroughTheShellAndReportsItsStatus) {
    EXPECT_EQ(machine::system("exit 3"), 3);
    EXPECT_EQ(machine::system("true"), 0);
    EXPECT_EQ(machine::system("test \"$(echo a b)\" = 'a b'"), 0) << "not run by a shell";
    EXPECT_EQ(machine::system("kill -TERM $$"), 128 + SIGTERM);
}

TEST_F(Dos, HostKeepsTheWindowAliveWhileTheCommandRuns) {
    // The command can only end once the host has been called while waiting.
    const std::string flag = scratchPath("flag");
    std::remove(flag.c_str());
    class FlagHost : public machine::Host {
    public:
        explicit FlagHost(std::string flag) : flag_(std::move(flag)) {}
        int keepAlives = 0;
        void poll(bool) override {}
        void keepAlive() override {
            if (keepAlives++ == 0) std::ofstream(flag_) << "go";
        }
        bool quitRequested() const override { return false; }

    private:
        std::string flag_;
    } host(flag);
    machine::setHost(&host);

    const std::string command = "while [ ! -e '" + flag + "' ]; do :; done; exit 7";
    EXPECT_EQ(machine::system(command.c_str()), 7);
    EXPECT_GE(host.keepAlives, 1);
    std::remove(flag.c_str());
}

TEST_F(Dos, SignalHandlingIsPutBackAfterTheCommand) {
    struct sigaction before {}, after {};
    sigaction(SIGINT, nullptr, &before);
    machine::system("exit 0");
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);

    sigset_t blocked;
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

TEST_F(Dos, CoreleftReportsSomethingToAllocate) { EXPECT_GT(machine::coreleft(), 0u); }

TEST_F(Dos, CoreleftIsTheFixedFigureOfAVirtualMachine) {
    machine::Settings settings;
    settings.freeMemory = 123456;
    ASSERT_TRUE(machine::reset(settings));
    std::vector<char> taken(1 << 20);  // whatever the program allocates
    EXPECT_EQ(machine::coreleft(), 123456u);
    ASSERT_TRUE(machine::reset(machine::Settings{}));
    EXPECT_NE(machine::coreleft(), 123456u) << "the host's figure again";
}

TEST_F(Dos, StandardOutputGoesToTheScreenAndTheProcess) {
    const std::string captured = scratchPath("stdout");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);

    machine::writeStdout("Hi\nX");

    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::ifstream in(captured);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(captured.c_str());
    EXPECT_EQ(written, "Hi\nX");

    const uint16_t* cells = machine::textMemory();
    EXPECT_EQ(cells[0] & 0xFF, 'H');
    EXPECT_EQ(cells[1] & 0xFF, 'i');
    EXPECT_EQ(cells[80] & 0xFF, 'X') << "a line end starts the next line at column 0";
    EXPECT_EQ(cursor(), 0x0101);
}

}  // namespace
