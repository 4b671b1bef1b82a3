// process.h over the machine's shell: each spawn becomes one command line
// for the shell, its words quoted, so no character of an argument means
// anything to the shell.
#define LUMORA_NO_CLASSIC_MAIN
#include "bgi/classic/process.h"

#undef system

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos.h"
#include "machine/dos_path.h"

namespace {

// Inside single quotes the shell reads every character literally, except the single quote itself,
// which cannot be escaped there. So each one closes the quoting, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'. An empty word becomes '' and so still reaches the program as
// an argument.
std::string quoted(std::string_view word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// stat follows symbolic links, so a link to a regular file counts, while a folder of the same name
// does not.
bool isFile(const std::string& host) {
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The host path of the program, or nullopt with errno set.
std::optional<std::string> findProgram(const char* path, bool searchPath) {
    // This test comes first because a string_view cannot be built from a null pointer.
    if (path == nullptr || *path == '\0') {
        errno = ENOENT;
        return std::nullopt;
    }
    const std::string_view given = path;
    // A backslash, slash or colon anywhere makes the name a path, and PATH is then left alone even
    // for the "p" calls.
    const bool bare = given.find_first_of("\\/:") == std::string_view::npos;
    // The name as given is tried first, so the current folder wins over PATH.
    std::vector<std::string> candidates = {std::string(given)};
    if (searchPath && bare)
        if (const char* folders = std::getenv("PATH")) {
            std::string_view rest = folders;
            while (!rest.empty()) {
                const size_t end = rest.find(':');
                const std::string_view folder = rest.substr(0, end);
                // Empty entries are skipped: "/usr/bin::/bin" adds two candidates, not three.
                if (!folder.empty()) candidates.push_back(std::string(folder) + "/" + std::string(given));
                // The last entry has no colon after it. Without this break, npos + 1 would wrap to
                // 0, nothing would be removed and the loop would not end.
                if (end == std::string_view::npos) break;
                rest.remove_prefix(end + 1);
            }
        }
    for (const std::string& candidate : candidates) {
        auto host = machine::dosToHost(candidate);
        if (!host || !isFile(*host)) continue;
        // The first regular file settles the search: if it cannot be executed the call fails with
        // EACCES, even when a later folder has one that can.
        if (access(host->c_str(), X_OK) != 0) {
            errno = EACCES;
            return std::nullopt;
        }
        // The shell looks up a word without a slash in its own PATH and could run another program
        // than the file just checked; PROG therefore becomes ./PROG.
        if (host->find('/') == std::string::npos) *host = "./" + *host;
        return host;
    }
    errno = ENOENT;
    return std::nullopt;
}

// Returns -1 with the errno of findProgram when there is nothing to run, otherwise what
// machine::system returns. With envp {"A=1"} and one argument x, the shell gets: exec env -i 'A=1'
// './prog' 'x'. The exec makes the shell replace itself with the program instead of staying as its
// parent.
int run(const char* path, bool searchPath, const std::vector<const char*>& argv, char* const* envp) {
    const auto program = findProgram(path, searchPath);
    if (!program) return -1;
    std::string command;
    if (envp != nullptr) {
        // env -i starts from an empty environment, so the child sees just the entries added here;
        // a null envp skips this and leaves the inherited environment.
        command = "exec env -i";
        for (char* const* e = envp; *e != nullptr; ++e) command += " " + quoted(*e);
        command += " ";
    } else {
        command = "exec ";
    }
    command += quoted(*program);
    // argv[0] names the program to itself; the shell gives it the path.
    for (size_t i = 1; i < argv.size(); ++i) command += " " + quoted(argv[i]);
    return machine::system(command.c_str());
}

// Modes are checked before anything runs, and an unknown one is refused like P_NOWAIT. P_OVERLAY
// runs the child to its end and then leaves through std::exit, so exit handlers still run; a
// negative status comes back to the caller instead.
int spawn(int mode, const char* path, bool searchPath, const std::vector<const char*>& argv, char* const* envp) {
    if (mode == P_NOWAIT || (mode != P_WAIT && mode != P_OVERLAY)) {
        errno = EINVAL;
        return -1;
    }
    const int status = run(path, searchPath, argv, envp);
    if (mode == P_OVERLAY && status >= 0) std::exit(status);
    return status;
}

// Copies the pointers, not the strings, so the caller's strings must last until the command line
// is built. A null array gives an empty list, which run takes as no arguments.
std::vector<const char*> fromArray(char* const argv[]) {
    std::vector<const char*> out;
    if (argv != nullptr)
        for (char* const* a = argv; *a != nullptr; ++a) out.push_back(*a);
    return out;
}

// The arguments after arg0 up to the null one; then, for the "e" calls,
// the environment.
std::vector<const char*> fromList(const char* arg0, va_list args, char* const** envp) {
    std::vector<const char*> out;
    for (const char* a = arg0; a != nullptr; a = va_arg(args, const char*)) out.push_back(a);
    // Must follow the loop, which has just consumed the null terminator and left the environment
    // as the next argument.
    if (envp != nullptr) *envp = va_arg(args, char* const*);
    return out;
}

}  // namespace

// The list forms: the arguments after arg0 up to a null one, then for the
// "e" calls the environment.  The exec calls' mode is P_OVERLAY.
#define LUMORA_LIST_CALL(name, parameters, mode, searchPath, withEnvironment)                      \
    int name parameters {                                                                          \
        va_list args;                                                                              \
        va_start(args, arg0);                                                                      \
        char* const* envp = nullptr;                                                               \
        const auto argv = fromList(arg0, args, withEnvironment ? &envp : nullptr);                 \
        va_end(args);                                                                              \
        return spawn(mode, path, searchPath, argv, envp);                                          \
    }
// The parameter list is passed in its own parentheses, so its commas do not split it into several
// macro arguments.
#define LUMORA_SPAWN_LIST(name, searchPath, withEnvironment) \
    LUMORA_LIST_CALL(name, (int mode, const char* path, const char* arg0, ...), mode, searchPath, withEnvironment)
#define LUMORA_EXEC_LIST(name, searchPath, withEnvironment) \
    LUMORA_LIST_CALL(name, (const char* path, const char* arg0, ...), P_OVERLAY, searchPath, withEnvironment)

extern "C" {

LUMORA_SPAWN_LIST(spawnl, false, false)
LUMORA_SPAWN_LIST(spawnle, false, true)
LUMORA_SPAWN_LIST(spawnlp, true, false)
LUMORA_SPAWN_LIST(spawnlpe, true, true)
int spawnv(int mode, const char* path, char* const argv[]) { return spawn(mode, path, false, fromArray(argv), nullptr); }
int spawnve(int mode, const char* path, char* const argv[], char* const envp[]) {
    return spawn(mode, path, false, fromArray(argv), envp);
}
int spawnvp(int mode, const char* path, char* const argv[]) { return spawn(mode, path, true, fromArray(argv), nullptr); }
int spawnvpe(int mode, const char* path, char* const argv[], char* const envp[]) {
    return spawn(mode, path, true, fromArray(argv), envp);
}

LUMORA_EXEC_LIST(lumora_classic_execl, false, false)
LUMORA_EXEC_LIST(lumora_classic_execle, false, true)
LUMORA_EXEC_LIST(lumora_classic_execlp, true, false)
LUMORA_EXEC_LIST(lumora_classic_execlpe, true, true)
int lumora_classic_execv(const char* path, char* const argv[]) {
    return spawn(P_OVERLAY, path, false, fromArray(argv), nullptr);
}
int lumora_classic_execve(const char* path, char* const argv[], char* const envp[]) {
    return spawn(P_OVERLAY, path, false, fromArray(argv), envp);
}
int lumora_classic_execvp(const char* path, char* const argv[]) {
    return spawn(P_OVERLAY, path, true, fromArray(argv), nullptr);
}
int lumora_classic_execvpe(const char* path, char* const argv[], char* const envp[]) {
    return spawn(P_OVERLAY, path, true, fromArray(argv), envp);
}

// The command goes on unquoted, so shell syntax in it works, unlike in the spawn arguments. The
// #undef above keeps the macro from renaming machine::system here.
int lumora_classic_system(const char* command) { return machine::system(command); }

}  // extern "C"
