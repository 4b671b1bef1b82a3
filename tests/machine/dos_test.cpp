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
#include "machine/program_heap.h"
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
        bool present;
    };
    const Case cases[] = {
        {nullptr, false},
        {"/bin/sh", true},
        {"/nonexistent/COMMAND.COM", false},
        {"/", false},  // a directory
        {plainFile.c_str(), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comspec ? c.comspec : "(unset)");
        ScopedEnv env("COMSPEC", c.comspec);
        EXPECT_EQ(machine::system(nullptr) != 0, c.present);
    }
    std::remove(plainFile.c_str());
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

// The program's C++ allocations, as requested, come off the machine's
// memory and go back when freed; what was allocated before counting began
// (or by the host) never does, even when freed while counting.
TEST_F(Dos, CoreleftIsTheMemoryLessWhatTheProgramHolds) {
    machine::Settings settings;
    settings.memorySize = 1u << 20;
    ASSERT_TRUE(machine::reset(settings));
    auto* before = new char[5000];
    machine::countProgramHeap(true);
    const uint32_t start = machine::coreleft();
    EXPECT_LE(start, 1u << 20);
    auto* a = new char[1000];
    auto* b = new std::string(200, 'x');  // the object and its characters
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
    delete[] a;
    EXPECT_EQ(machine::coreleft(), start);
    auto* huge = new char[2u << 20];
    EXPECT_EQ(machine::coreleft(), 0u) << "more than the machine has is nothing left, not a wrap";
    delete[] huge;
    machine::countProgramHeap(false);
}

// LUMORA_MEMORY sets the size; a bad one is said and the default kept.
TEST_F(Dos, MemorySizeComesFromTheEnvironment) {
    const struct {
        const char* value;
        uint32_t size;
    } cases[] = {{"16777216", 16u << 20}, {"640K", 640u << 10}, {"32m", 32u << 20},
                 {"4095M", 4095u << 20}, {"4096M", 16u << 20}, {"12", 16u << 20},
                 {"lots", 16u << 20},    {"8M extra", 16u << 20}, {"-1", 16u << 20}};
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
