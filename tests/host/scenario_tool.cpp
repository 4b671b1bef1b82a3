// lumora-scenario: runs a program under the scenario runner in a fresh
// folder and checks what it wrote.  Used through lumora_add_scenario.
//
//   lumora-scenario --dir DIR --script FILE [--exit N] [--repeat]
//                   [--env NAME=VALUE]... [--check CHECK]... -- PROGRAM [ARGS...]
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/scenario_checks.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path dir;
    std::string script;
    int exitCode = 0;
    bool repeat = false;
    std::vector<std::string> env;
    std::vector<std::string> checks;
    std::vector<std::string> program;
};

// Ends with status 2, which keeps a wrong command line apart from the 1 that main returns for a
// failed scenario.
[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "lumora-scenario: %s\nusage: lumora-scenario --dir DIR --script FILE [--exit N] "
                 "[--repeat] [--env NAME=VALUE]... [--check CHECK]... -- PROGRAM [ARGS...]\n",
                 problem);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    int i = 1;
    // Takes the next argument and moves i onto it, so the loop's own increment goes on to the
    // following option. It is taken as it stands, even if it starts with dashes.
    auto value = [&](const char* name) -> std::string {
        if (i + 1 >= argc) usage((std::string(name) + " needs a value").c_str());
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            // Everything after the separator belongs to the program, so its own options are not
            // parsed here. The inner loop uses up the arguments and thereby ends the outer one.
            for (++i; i < argc; ++i) o.program.push_back(argv[i]);
        } else if (arg == "--dir") {
            o.dir = value("--dir");
        } else if (arg == "--script") {
            // Made absolute now, because the program runs in another folder, where a relative path
            // would no longer lead to the script.
            o.script = fs::absolute(value("--script")).string();
        } else if (arg == "--exit") {
            o.exitCode = std::atoi(value("--exit").c_str());
        } else if (arg == "--repeat") {
            o.repeat = true;
        } else if (arg == "--env") {
            o.env.push_back(value("--env"));
        } else if (arg == "--check") {
            o.checks.push_back(value("--check"));
        } else {
            usage(("unknown option " + arg).c_str());
        }
    }
    if (o.dir.empty() || o.script.empty() || o.program.empty()) usage("--dir, --script and a program are needed");
    return o;
}

// The environment with LUMORA_SCRIPT and the --env settings in force.
std::vector<std::string> childEnvironment(const Options& o) {
    std::vector<std::string> settings = o.env;
    settings.push_back("LUMORA_SCRIPT=" + o.script);
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        // Only the part before the equals sign is compared. With --env LANG=C an inherited LANG
        // entry is left out, so the program does not see both values.
        for (const std::string& s : settings) overridden |= s.substr(0, s.find('=')) == name;
        if (!overridden) out.push_back(entry);
    }
    out.insert(out.end(), settings.begin(), settings.end());
    return out;
}

// Runs the program in `folder`; its exit code, or -1 when it could not run
// or died of a signal.
int runProgram(const Options& o, const fs::path& folder) {
    // The pointer arrays refer to the characters inside `env` and `program`. Both vectors must
    // stay alive and unchanged until posix_spawn has returned.
    std::vector<std::string> env = childEnvironment(o);
    std::vector<char*> envp, args;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The options are const but the argument array needs writable char pointers, hence the copy.
    std::vector<std::string> program = o.program;
    for (std::string& a : program) args.push_back(a.data());
    args.push_back(nullptr);
    const std::string out = (folder / "stdout.txt").string(), err = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // A program that reads standard input gets end of file at once instead of waiting for the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    // The program name is used as a path; PATH is not searched. Failure comes back as the return
    // value, not through errno, which is why strerror gets `failed`.
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        std::fprintf(stderr, "lumora-scenario: cannot run %s: %s\n", args[0], std::strerror(failed));
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "lumora-scenario: %s died of signal %d\n", args[0], WTERMSIG(status));
        // Exit codes from WEXITSTATUS lie between 0 and 255, so -1 cannot be mistaken for one.
        return -1;
    }
    return WEXITSTATUS(status);
}

std::string contents(const fs::path& path) {
    // A file that cannot be opened gives an empty string; main relies on this when it prints
    // stderr.txt after a program that never started.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The captured output is not among the files the program wrote itself, so it is neither compared
// nor counted. Only the two names at the top of the folder match; a sub/stdout.txt is still
// compared.
bool isCapture(const fs::path& relative) {
    return relative == "stdout.txt" || relative == "stderr.txt";
}

// Every file the first run wrote must be in the second, the same bytes.
bool sameOutputs(const fs::path& first, const fs::path& second) {
    bool same = true;
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), first);
        if (isCapture(relative)) continue;
        ++compared;
        if (!fs::exists(second / relative) || contents(entry.path()) != contents(second / relative)) {
            std::fprintf(stderr, "lumora-scenario: %s differs between the two runs\n", relative.c_str());
            // The loop goes on after a difference, so one run names each file that differs.
            same = false;
        }
    }
    // Without this a program that wrote nothing would count as repeatable.
    if (compared == 0) {
        std::fputs("lumora-scenario: --repeat, but the program wrote no file to compare\n", stderr);
        return false;
    }
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    std::error_code ec;
    // Leftovers must go first, or a check could pass on a file from an earlier run. A folder that
    // does not exist yet is no error.
    fs::remove_all(o.dir, ec);
    // With --repeat the runs get separate folders below the given one, so the second cannot
    // overwrite what the first wrote.
    std::vector<fs::path> runs = {o.repeat ? o.dir / "run1" : o.dir};
    if (o.repeat) runs.push_back(o.dir / "run2");
    bool ok = true;
    for (const fs::path& folder : runs) {
        fs::create_directories(folder);
        const int code = runProgram(o, folder);
        if (code != o.exitCode) {
            std::fprintf(stderr, "lumora-scenario: exit code %d, expected %d; the program's stderr:\n%s",
                         code, o.exitCode, contents(folder / "stderr.txt").c_str());
            ok = false;
        }
    }
    // The folders are compared only when both exit codes were as expected; after a failed run a
    // difference would say little.
    if (o.repeat && ok) ok = sameOutputs(runs[0], runs[1]);
    // The checks run even after an earlier failure, so all problems show at once. They look at the
    // first run only; with --repeat, the second serves just for the comparison.
    for (const std::string& check : o.checks) {
        const std::string problem = host_test::runCheck(check, runs[0]);
        if (!problem.empty()) {
            std::fprintf(stderr, "lumora-scenario: check failed: %s\n  %s\n", check.c_str(), problem.c_str());
            ok = false;
        }
    }
    if (ok) std::printf("lumora-scenario: %zu check(s) passed\n", o.checks.size());
    return ok ? 0 : 1;
}
