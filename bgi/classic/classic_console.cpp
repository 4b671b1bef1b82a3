// The standard streams as DOS's console: stdio streams of our own
// (fopencookie) in place of stdin, stdout and stderr, unbuffered as DOS's
// console output was, and the C++ streams over them.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // fopencookie
#endif
#include "bgi/classic/classic_console.h"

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

void setStreams(std::FILE* in, std::FILE* out, std::FILE* err) {
#ifdef __EMSCRIPTEN__
    (void)in, (void)out, (void)err;  // never called there: see beginConsole
#else
    stdin = in;
    stdout = out;
    stderr = err;
#endif
}

std::FILE* open(const char* mode, cookie_io_functions_t functions) {
    std::FILE* f = fopencookie(nullptr, mode, functions);
    if (f != nullptr) std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

// A C++ stream buffer that is the stdio stream itself, unbuffered, so
// what C and C++ write comes out in the order written.
class StdioBuffer : public std::streambuf {
public:
    explicit StdioBuffer(std::FILE* file) : file_(file) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), file_));
    }
    int_type underflow() override {
        const int c = std::fgetc(file_);
        if (c == EOF) return traits_type::eof();
        std::ungetc(c, file_);
        return c;
    }
    int_type uflow() override {
        const int c = std::fgetc(file_);
        return c == EOF ? traits_type::eof() : c;
    }
    int_type pbackfail(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
        return std::ungetc(c, file_) == EOF ? traits_type::eof() : c;
    }
    int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

private:
    std::FILE* file_;
};

std::streambuf* syncedWith(std::FILE* f) {
    // Never freed: the C++ streams may be used until the very end.
    return new StdioBuffer(f);
}

}  // namespace

void beginConsole() {
#ifdef __EMSCRIPTEN__
    // Its C library's standard streams are constants: they stay the page's.
    return;
#endif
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
    setStreams(consoleIn, consoleOut, consoleErr);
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
    setStreams(saved.in, saved.out, saved.err);
    active = false;
}

void flushConsole() {
    if (!active) return;
    std::fflush(consoleOut);
    std::fflush(consoleErr);
}

}  // namespace classic
