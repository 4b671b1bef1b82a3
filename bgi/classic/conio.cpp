// conio's keyboard: getch and its kin over int 16h, kbhit as a look.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/conio.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "bgi/classic/classic_poll.h"
#include "bgi/classic/classic_console.h"
#include "machine/keyboard.h"
#include "machine/registers.h"

namespace {

constexpr int kEsc = 27;
int pendingScanCode = -1;  // the second half of an extended key
int ungotten = -1;         // ungetch's character

// Reads a line with echo at the cursor, Backspace deleting, Enter ending
// it; at most `limit` characters.
std::string readEchoedLine(size_t limit, bool echo) {
    std::string line;
    for (;;) {
        const int c = getch();
        if (c == 0) {
            getch();  // an extended key has no place in a line
            continue;
        }
        if (c == '\r' || (c == kEsc && classic::quitting())) break;
        if (c == '\b') {
            if (!line.empty()) {
                line.pop_back();
                if (echo) cputs("\b \b");
            }
            continue;
        }
        if (line.size() < limit) {
            line += static_cast<char>(c);
            if (echo) putch(c);
        }
    }
    return line;
}

}  // namespace

extern "C" int getch(void) {
    classic::flushConsole();
    if (ungotten >= 0) {
        const int c = ungotten;
        ungotten = -1;
        return c;
    }
    if (pendingScanCode >= 0) {
        const int scan = pendingScanCode;
        pendingScanCode = -1;
        return scan;
    }
    if (classic::quitting()) return kEsc;
    machine::REGS r{};
    r.h.ah = 0x00;
    machine::int86(0x16, &r, &r);
    if (r.x.ax == 0) return kEsc;  // the wait ended without a key: the host is quitting
    const int ch = r.h.al;
    if (ch == 0 || ch == 0xE0) {
        pendingScanCode = r.h.ah;
        return 0;
    }
    return ch;
}

extern "C" int getche(void) {
    const int c = getch();
    if (c != 0) putch(c);
    return c;
}

extern "C" int ungetch(int c) {
    if (ungotten >= 0 || c == EOF) return EOF;
    ungotten = c & 0xFF;
    return ungotten;
}

extern "C" int kbhit(void) {
    if (ungotten >= 0 || pendingScanCode >= 0 || classic::quitting()) return 1;
    classic::flushConsole();
    classic::look();
    uint16_t key;
    return machine::peekKey(&key) || classic::quitting() ? 1 : 0;
}

extern "C" char* cgets(char* buffer) {
    const std::string line = readEchoedLine(static_cast<unsigned char>(buffer[0]), true);
    buffer[1] = static_cast<char>(line.size());
    line.copy(buffer + 2, line.size());
    buffer[2 + line.size()] = '\0';
    return buffer + 2;
}

extern "C" char* lumora_getpass(const char* prompt) {
    static char password[9];
    cputs(prompt);
    const std::string line = readEchoedLine(8, false);
    line.copy(password, line.size());
    password[line.size()] = '\0';
    cputs("\r\n");
    return password;
}

extern "C" int cscanf(const char* format, ...) {
    // The line typed (echoed, ended by Enter) is what the format reads.
    const std::string line = readEchoedLine(255, true);
    va_list args;
    va_start(args, format);
    const int n = std::vsscanf(line.c_str(), format, args);
    va_end(args);
    return n;
}
