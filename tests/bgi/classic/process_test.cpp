// process.h: programs run through the machine's shell, with their
// arguments exactly as given, and their exit status coming back.
#define LUMORA_NO_CLASSIC_MAIN
#include <process.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "machine/machine.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A scratch current folder with ARGS.SH, which writes each argument on a
// line of its own (and $GREETING) into out.txt and exits with $EXIT_CODE
// or its argument count.
class ClassicProcess : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        fs::create_directories("bin");
        fs::create_directories("levels");
        // The stream is a temporary, so the script is written and closed before it is made
        // executable and run. The quoted "$@" keeps an argument with spaces on one line.
        std::ofstream("ARGS.SH") << "#!/bin/sh\n"
                                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > out.txt\n"
                                    "printf 'greeting=%s\\n' \"$GREETING\" >> out.txt\n"
                                    "exit ${EXIT_CODE:-$#}\n";
        fs::permissions("ARGS.SH", fs::perms::owner_all);
        // Copied after the permissions are set, because the copy takes them along. In bin it is
        // out of reach of a plain name unless PATH is searched.
        fs::copy_file("ARGS.SH", root_ / "bin" / "inpath", fs::copy_options::overwrite_existing);
        std::ofstream("plain.txt") << "not a program";
    }
    // Returns what the last run of the script wrote, as each run overwrites out.txt; if there is
    // no such file, the result is empty.
    static std::string out() {
        std::ifstream in("out.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ClassicProcess, SpawnGivesTheArgumentsAsTheyAreAndTheExitStatus) {
    // The first name after the path is the child's argument 0 and is not counted, so three
    // arguments give status 3. The $HOME and the backquotes must arrive without a shell expanding
    // them.
    EXPECT_EQ(spawnl(P_WAIT, "args.sh", "args.sh", "one", "two words", "it's $HOME `x`", nullptr), 3);
    EXPECT_EQ(out(), "one\ntwo words\nit's $HOME `x`\ngreeting=\n");

    // The star must not turn into file names, and the empty string must stay an argument: the
    // count is 2 and the output has an empty line.
    char arg0[] = "ARGS", a1[] = "*", a2[] = "";
    char* const argv[] = {arg0, a1, a2, nullptr};
    EXPECT_EQ(spawnv(P_WAIT, ".\\ARGS.SH", argv), 2);
    EXPECT_EQ(out(), "*\n\ngreeting=\n");
    EXPECT_EQ(spawnl(P_WAIT, "ARGS.SH", "ARGS.SH", nullptr), 0);
}

TEST_F(ClassicProcess, TheEnvironmentCallsGiveExactlyTheirEnvironment) {
    char g[] = "GREETING=hi there", e[] = "EXIT_CODE=42";
    char* const envp[] = {g, e, nullptr};
    // The environment follows the null that ends the arguments. EXIT_CODE in it overrides the
    // argument count, so the status is 42 and not 1.
    EXPECT_EQ(spawnle(P_WAIT, "args.sh", "args.sh", "x", nullptr, envp), 42);
    EXPECT_EQ(out(), "x\ngreeting=hi there\n");
    char arg0[] = "args";
    char* const argv[] = {arg0, nullptr};
    char* const onlyGreeting[] = {g, nullptr};
    EXPECT_EQ(spawnve(P_WAIT, "args.sh", argv, onlyGreeting), 0) << "EXIT_CODE of the test's own environment is not passed";
}

TEST_F(ClassicProcess, OnlyThePCallsSearchPath) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", ((root_ / "bin").string() + ":" + saved).c_str(), 1);
    errno = 0;
    const int plain = spawnl(P_WAIT, "inpath", "inpath", nullptr);
    // Saved at once, before the next calls can change errno.
    const int plainErrno = errno;
    const int searched = spawnlp(P_WAIT, "inpath", "inpath", "a", nullptr);
    char arg0[] = "inpath", a[] = "a", b[] = "b";
    char* const argv[] = {arg0, a, b, nullptr};
    const int searchedV = spawnvp(P_WAIT, "inpath", argv);
    ::setenv("PATH", saved.c_str(), 1);
    // The results are checked only after PATH is restored. They are argument counts: one for
    // spawnlp's a, two for spawnvp's a and b.
    EXPECT_EQ(plain, -1);
    EXPECT_EQ(plainErrno, ENOENT);
    EXPECT_EQ(searched, 1);
    EXPECT_EQ(searchedV, 2);
}

TEST_F(ClassicProcess, WhatCannotRunIsRefused) {
    struct Case {
        int result;
        int error;
        const char* what;
    };
    errno = 0;
    // Braced initialisers are evaluated from left to right, so each errno is read after the spawnl
    // beside it and before the next one.
    const Case cases[] = {
        {spawnl(P_WAIT, "missing.exe", "missing.exe", nullptr), errno, "missing"},
        {spawnl(P_WAIT, "plain.txt", "plain.txt", nullptr), errno, "not executable"},
        {spawnl(P_WAIT, "levels", "levels", nullptr), errno, "a folder"},
        {spawnl(P_NOWAIT, "args.sh", "args.sh", nullptr), errno, "P_NOWAIT"},
        {spawnl(99, "args.sh", "args.sh", nullptr), errno, "unknown mode"},
        {spawnl(P_WAIT, "E:\\args.sh", "args.sh", nullptr), errno, "another drive"},
    };
    // Matched to cases by position, so a case added above needs its errno at the same place here.
    const int expectedErrno[] = {ENOENT, EACCES, ENOENT, EINVAL, EINVAL, ENOENT};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result, -1) << cases[i].what;
        EXPECT_EQ(cases[i].error, expectedErrno[i]) << cases[i].what;
    }
    EXPECT_FALSE(fs::exists("out.txt")) << "nothing ran";
}

TEST_F(ClassicProcess, SystemRunsACommandLine) {
    // The exit code itself is returned, not the wait status of POSIX, in which 5 would appear as 5
    // << 8 = 1280.
    EXPECT_EQ(system("exit 5"), 5);
    EXPECT_EQ(system("echo made > made.txt"), 0);
    EXPECT_TRUE(fs::exists("made.txt"));
    EXPECT_NE(system(nullptr), 0) << "there is a shell";
}

TEST_F(ClassicProcess, ExecEndsTheProgramWithTheChildsStatus) {
    // EXPECT_EXIT runs the call in a child process, so the exec ends that child and not the test
    // program. Three arguments give status 3.
    EXPECT_EXIT(execl("args.sh", "args.sh", "a", "b", "c", nullptr), ::testing::ExitedWithCode(3), "");
    // P_OVERLAY makes spawnl behave as exec does: the caller ends with the script's status, 0 for
    // no arguments.
    EXPECT_EXIT(spawnl(P_OVERLAY, "args.sh", "args.sh", nullptr), ::testing::ExitedWithCode(0), "");
    char arg0[] = "inpath";
    char* const argv[] = {arg0, nullptr};
    EXPECT_EQ(execv("missing", argv), -1) << "a program that cannot run returns";
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
