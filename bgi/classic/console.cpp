// The standard streams as DOS's console: stdio streams of our own
// (fopencookie) in place of stdin, stdout and stderr, unbuffered as DOS's
// console output was, and the C++ streams over them.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/console.h"

#include <ext/stdio_sync_filebuf.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "bgi/classic/classic_poll.h"
#include "machine/dos.h"
#include "machine/registers.h"

namespace classic {
namespace {

constexpr char kCtrlZ = 0x1A;
constexpr size_t kLineLimit = 127;  // what DOS's buffered input holds
constexpr std::string_view kHostMessage = "lumora: ";

struct Saved {
    std::FILE *in, *out, *err;
    std::streambuf *cin, *cout, *cerr, *clog;
};
bool active = false;
Saved saved;
std::FILE *consoleIn, *consoleOut, *consoleErr;

std::string pending;      // what the last line gave that was not read yet
bool endOfFile = false;   // Ctrl+Z ended the last line: end of file next
bool errAtLineStart = true;

ssize_t writeOut(void*, const char* data, size_t size) {
    machine::writeStdout(std::string_view(data, size));
    return static_cast<ssize_t>(size);
}

ssize_t writeErr(void*, const char* data, size_t size) {
    const std::string_view text(data, size);
    if (errAtLineStart && text.substr(0, kHostMessage.size()) == kHostMessage) {
        std::fwrite(data, 1, size, saved.err);
        std::fflush(saved.err);
    } else {
        machine::writeStderr(text);
    }
    if (size > 0) errAtLineStart = data[size - 1] == '\n';
    return static_cast<ssize_t>(size);
}

// DOS's buffered line input: echo, Backspace, Esc starts the line again,
// Enter ends it; Ctrl+Z in the line makes what follows it end of file.
// False at end of file (Ctrl+Z first, or the host quitting).
bool readLine(std::string* line) {
    line->clear();
    bool ctrlZ = false;
    for (;;) {
        machine::REGS r{};
        r.h.ah = 0x00;
        machine::int86(0x16, &r, &r);
        if (r.x.ax == 0) return false;  // the host is quitting: nothing more will come
        const char c = static_cast<char>(r.h.al);
        if (c == 0 || c == static_cast<char>(0xE0)) continue;  // extended keys type nothing
        if (c == '\r') {
            machine::writeStdout("\n");
            if (ctrlZ) {
                if (line->empty()) return false;
                endOfFile = true;
                return true;
            }
            *line += '\n';
            return true;
        }
        if (c == '\b') {
            if (!line->empty() && !ctrlZ) {
                line->pop_back();
                machine::writeStdout("\b \b");
            }
            continue;
        }
        if (c == 27) {
            machine::writeStdout("\\\n");
            line->clear();
            ctrlZ = false;
            continue;
        }
        if (ctrlZ || line->size() >= kLineLimit) continue;
        if (c == kCtrlZ) {
            ctrlZ = true;
            machine::writeStdout("^Z");
            continue;
        }
        *line += c;
        machine::writeStdout(std::string_view(&c, 1));
    }
}

ssize_t readIn(void*, char* data, size_t size) {
    if (pending.empty()) {
        if (endOfFile || quitting()) {
            endOfFile = false;  // the next read waits for a line again, as DOS's does
            // A program that keeps reading at end of file still polls, so
            // a host that is quitting can give up on it.
            look();
            return 0;
        }
        if (!readLine(&pending)) return 0;
    }
    const size_t n = std::min(size, pending.size());
    std::memcpy(data, pending.data(), n);
    pending.erase(0, n);
    return static_cast<ssize_t>(n);
}

std::FILE* open(const char* mode, cookie_io_functions_t functions) {
    std::FILE* f = fopencookie(nullptr, mode, functions);
    if (f != nullptr) std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

std::streambuf* syncedWith(std::FILE* f) {
    // Never freed: the C++ streams may be used until the very end.
    return new __gnu_cxx::stdio_sync_filebuf<char>(f);
}

}  // namespace

void beginConsole() {
    if (active) return;
    cookie_io_functions_t out{}, err{}, in{};
    out.write = writeOut;
    err.write = writeErr;
    in.read = readIn;
    if (consoleOut == nullptr) {
        consoleOut = open("w", out);
        consoleErr = open("w", err);
        consoleIn = open("r", in);
    }
    if (consoleOut == nullptr || consoleErr == nullptr || consoleIn == nullptr) return;
    std::fflush(stdout);
    std::fflush(stderr);
    saved = Saved{stdin, stdout, stderr, std::cin.rdbuf(), std::cout.rdbuf(), std::cerr.rdbuf(), std::clog.rdbuf()};
    stdin = consoleIn;
    stdout = consoleOut;
    stderr = consoleErr;
    static std::streambuf* inBuf = syncedWith(consoleIn);
    static std::streambuf* outBuf = syncedWith(consoleOut);
    static std::streambuf* errBuf = syncedWith(consoleErr);
    std::cin.rdbuf(inBuf);
    std::cout.rdbuf(outBuf);
    std::cerr.rdbuf(errBuf);
    std::clog.rdbuf(errBuf);
    pending.clear();
    endOfFile = false;
    errAtLineStart = true;
    active = true;
}

void endConsole() {
    if (!active) return;
    flushConsole();
    std::cin.rdbuf(saved.cin);
    std::cout.rdbuf(saved.cout);
    std::cerr.rdbuf(saved.cerr);
    std::clog.rdbuf(saved.clog);
    stdin = saved.in;
    stdout = saved.out;
    stderr = saved.err;
    active = false;
}

void flushConsole() {
    if (!active) return;
    std::fflush(consoleOut);
    std::fflush(consoleErr);
}

}  // namespace classic
