#include "host/terminal/terminal_host.h"

#include <errno.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/bios_keys.h"
#include "host/cp437.h"
#include "host/interactive.h"
#include "host/png_file.h"
#include "host/quit_signals.h"
#include "host/real_time.h"
#include "host/terminal/kitty_graphics.h"
#include "host/terminal/sixel.h"
#include "host/window.h"
#include "machine/interrupt_vectors.h"
#include "machine/keyboard.h"
#include "machine/keyboard_controller.h"
#include "machine/mouse_driver.h"
#include "machine/program_heap.h"
#include "machine/shown_text.h"
#include "machine/timer.h"

namespace host::terminal {
namespace {

using Clock = std::chrono::steady_clock;

// The fuller keyboard protocol, level 1: Esc, Alt+ and Ctrl+ keys as
// unambiguous sequences; pushed on start and popped on leaving.
constexpr char kKeyboardPush[] = "\x1b[>1u";
constexpr char kKeyboardPop[] = "\x1b[<u";

// The fuller protocol's Print Screen key.
constexpr int kPrintScreenCode = 57361;

bool localeIsUtf8() {
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = now ? now : "C";
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

}  // namespace

Capabilities capabilitiesFromEnvironment() {
    Capabilities c;
    const char* term = std::getenv("TERM");
    const char* colorterm = std::getenv("COLORTERM");
    const std::string t = term ? term : "";
    const std::string ct = colorterm ? colorterm : "";
    if (ct == "truecolor" || ct == "24bit") c.depth = ColourDepth::Direct;
    else if (t.find("256col") != std::string::npos || t.find("direct") != std::string::npos) c.depth = ColourDepth::Indexed256;
    c.utf8 = localeIsUtf8();
    // The Linux console takes no cursor-shape sequence of this form.
    c.linuxConsole = t.rfind("linux", 0) == 0;
    c.cursorShapes = !c.linuxConsole;
    return c;
}

TerminalHost::~TerminalHost() {
    setQuitLastWords(nullptr);
    state_.release();
}

bool TerminalHost::open(int inFd, int outFd, std::string* error) {
    const machine::HostAllocations hostWork;
    in_ = inFd;
    out_ = outFd;
    if (!isatty(inFd) || !isatty(outFd)) {
        *error = "cannot use the terminal: standard input and output must both be a terminal";
        return false;
    }
    caps_ = capabilitiesFromEnvironment();
    if (!state_.take(inFd, outFd, error)) return false;
    probe();
    writer_ = ScreenWriter(WriterOptions{caps_.utf8, caps_.cursorShapes});
    writeOut(writer_.start(columns_, rows_));
    updateSize();

    std::error_code ec;
    shotsFolder_ = std::filesystem::current_path(ec);
    if (const char* v = std::getenv("LUMORA_SHOTS"); v && *v) shotsFolder_ = v;
    session_.openFromEnvironment();
    recorder_ = session_.recorder();
    start_ = Clock::now();
    ticksGiven_ = clocksGiven_ = 0;
    dirty_ = true;
    present();
    return true;
}

// Asks for the keyboard protocol's flags, then the device attributes,
// which every terminal answers: when that answer is in, so is any other.
// Keys typed meanwhile are kept for the program.
void TerminalHost::probe() {
    // The Linux console has no images and would print the image query.
    writeOut(std::string("\x1b[?u") + (caps_.linuxConsole ? "" : kKittyQuery) + "\x1b[14t\x1b[16t\x1b[c");
    const auto deadline = Clock::now() + std::chrono::milliseconds(kQueryTimeoutMs);
    std::vector<InputEvent> kept;
    bool answered = false;
    while (!answered) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        struct pollfd p {in_, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(in_, buffer, sizeof buffer);
        if (n <= 0) break;
        std::vector<InputEvent> events;
        decoder_.feed(std::string_view(buffer, size_t(n)), events);
        for (const InputEvent& e : events) {
            if (e.kind != InputEvent::Kind::Reply) {
                kept.push_back(e);
            } else if (e.reply == InputEvent::Reply::KeyboardFlags) {
                caps_.keyboardProtocol = true;
            } else if (e.reply == InputEvent::Reply::KittyGraphics) {
                caps_.kittyGraphics = e.ok;
            } else if (e.reply == InputEvent::Reply::CellPixels && e.width > 0 && e.height > 0) {
                cellWidth_ = e.width;
                cellHeight_ = e.height;
                cellsAnswered_ = true;
            } else if (e.reply == InputEvent::Reply::TextAreaPixels) {
                areaWidth_ = e.width;
                areaHeight_ = e.height;
            } else if (e.reply == InputEvent::Reply::DeviceAttributes) {
                caps_.sixel = e.sixel;
                answered = true;
            }
        }
    }
    // Given back with the terminal: the keyboard protocol popped, our
    // picture deleted.
    const std::string leave = std::string(caps_.keyboardProtocol ? kKeyboardPop : "") +
                              (caps_.kittyGraphics ? kKittyDelete : "");
    if (caps_.keyboardProtocol || caps_.kittyGraphics) state_.setExtra(caps_.keyboardProtocol ? kKeyboardPush : "", leave);
    setQuitLastWords(TerminalState::giveBackFromSignal);
    events_ = std::move(kept);
}

void TerminalHost::writeOut(const std::string& bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n > 0) {
        const ssize_t w = write(out_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                struct pollfd pf {out_, POLLOUT, 0};
                ::poll(&pf, 1, 100);
                continue;
            }
            quit_ = true;  // the terminal is gone
            return;
        }
        p += w;
        n -= size_t(w);
    }
}

void TerminalHost::updateSize() {
    int columns = 0, rows = 0, pw = 0, ph = 0;
    if (state_.size(&columns, &rows, &pw, &ph)) {
        columns_ = columns;
        rows_ = rows;
    }
    // The cells' size in pixels: as the terminal answered (a resize keeps
    // the font), else from its text area's or the kernel's pixel size.
    if (!cellsAnswered_) {
        const int aw = pw > 0 ? pw : areaWidth_, ah = ph > 0 ? ph : areaHeight_;
        cellWidth_ = aw > 0 && columns_ > 0 ? aw / columns_ : 0;
        cellHeight_ = ah > 0 && rows_ > 0 ? ah / rows_ : 0;
    }
    sixelShown_ = kittyShown_ = false;
    grid_.resize(columns_, rows_);
    writer_.invalidate();
    textKey_.clear();
    dirty_ = true;
}

void TerminalHost::checkSignals() {
    if (TerminalState::takeResized()) updateSize();
    if (TerminalState::takeResumed()) {
        // Back from a stop: the terminal is ours again, its screen unknown.
        updateSize();
        lastPresent_ = {};
    }
}

void TerminalHost::catchUpTime() {
    clocksGiven_ = catchUpClocks(start_, clocksGiven_);
    ticksGiven_ = clocksGiven_ / 65536;
    if (heldKey_ && ticksGiven_ >= heldUntil_) releaseHeldKey();
    if (shiftUntil_ && ticksGiven_ >= shiftUntil_) {
        shiftUntil_ = 0;
        machine::setShiftFlags(insertFlag_);
    }
}

int TerminalHost::millisecondsToNextTick() const { return millisecondsUntilTick(start_, ticksGiven_); }

// Waits up to `timeoutMs` for input and takes what came.  A kept start of
// a sequence becomes keys once no more bytes came for the Esc timeout.
bool TerminalHost::readInput(int timeoutMs) {
    if (decoder_.pending()) {
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_).count();
        timeoutMs = std::min<int>(timeoutMs, std::max<int>(0, int(InputDecoder::kEscapeTimeoutMs - since)));
    }
    struct pollfd p {in_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    lastLook_ = Clock::now();
    bool got = false;
    if (ready > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
        char buffer[4096];
        const ssize_t n = read(in_, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.feed(std::string_view(buffer, size_t(n)), events_);
            lastInput_ = Clock::now();
            got = true;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            quit_ = true;  // the terminal hung up
        }
    }
    if (decoder_.pending() && !got) {
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_).count();
        if (since >= InputDecoder::kEscapeTimeoutMs) decoder_.expire(events_);
    }
    const bool any = !events_.empty();
    queued_.insert(queued_.end(), events_.begin(), events_.end());
    events_.clear();
    feedTypedKeys();
    deliverQueued();
    return any;
}

// A terminal sends a press or release and the motion after it together,
// where the program, polling many times a millisecond, would have seen
// them apart.  The framework's handler records the state before each
// change, so it needs one more poll to see the state after it: after a
// button change the rest of the input waits out the next poll.
void TerminalHost::deliverQueued() {
    while (!queued_.empty() && polls_ >= inputFrom_) {
        const InputEvent e = queued_.front();
        queued_.pop_front();
        const uint8_t before = buttons_;
        handle(e);
        if (e.kind == InputEvent::Kind::Mouse && buttons_ != before) {
            inputFrom_ = polls_ + 2;
            return;
        }
    }
}

bool TerminalHost::inputHeld() const { return !queued_.empty() && polls_ < inputFrom_; }

void TerminalHost::pushKey(uint16_t code, const char* recordedName) {
    if (code == 0) return;
    typeKey(code);
    if (recorder_ && recordedName) recorder_->key(ticksGiven_, recordedName);
}

// The BIOS buffer holds 15 keys; a paste or a burst of typing sent at
// once waits here and goes in as the program makes room.
void TerminalHost::typeKey(uint16_t code) {
    if (code == 0) return;
    if (!typed_.empty()) {
        typed_.push_back(code);
        return;
    }
    const machine::KeyScanCode key = machine::scanCodeOf(code);
    if (heldKey_ && machine::scanCodeOf(heldKey_).code != key.code) releaseHeldKey();
    if (key.code == 0) {
        if (!machine::pushKey(code)) typed_.push_back(code);
        return;
    }
    if (!machine::pressKey(code) && !machine::programVectorSet(0x09)) {
        // The buffer was full: let go, and type it again once there is room.
        // A program's own keyboard handler has had the key, as on the PC,
        // where a full buffer only beeped.
        machine::releaseKey(code);
        typed_.push_back(code);
        return;
    }
    heldKey_ = code;
    heldUntil_ = ticksGiven_ + 2;
}

void TerminalHost::releaseHeldKey() {
    if (heldKey_) machine::releaseKey(heldKey_);
    heldKey_ = 0;
}

bool TerminalHost::feedTypedKeys() {
    bool fed = false;
    while (!typed_.empty() && machine::pushKey(typed_.front())) {
        typed_.pop_front();
        fed = true;
    }
    return fed;
}

void TerminalHost::handle(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key: {
            if (e.key == SDLK_INSERT && e.mods == 0) insertFlag_ ^= 0x80;
            const auto name = keyName(e.key, e.mods);
            pushKey(biosKeyCode(e.key, e.mods), name ? name->c_str() : nullptr);
            // Terminals report no modifier on its own: the key's stand
            // while the program reads it.
            machine::setShiftFlags(uint8_t(biosShiftFlags(e.mods) | insertFlag_));
            shiftUntil_ = ticksGiven_ + 2;
            break;
        }
        case InputEvent::Kind::Character: {
            if (e.character == char32_t(kPrintScreenCode)) {
                saveScreenshot();
                break;
            }
            if (e.character >= 0x20 && e.character < 0x7F) {
                // US scan codes, as the runner's typing gives them.
                if (const auto k = keyForCharacter(char(e.character))) {
                    typeKey(biosKeyCode(k->key, k->mods));
                    if (recorder_) recorder_->character(ticksGiven_, e.character);
                    break;
                }
            }
            if (const auto code = unicodeToCp437(e.character); code && *code != 0) {
                typeKey(*code);
                if (recorder_) recorder_->character(ticksGiven_, e.character);
            }
            break;
        }
        case InputEvent::Kind::Mouse: mouse(e); break;
        case InputEvent::Kind::Reply: break;  // a late answer to start-up's questions
    }
}

void TerminalHost::mouse(const InputEvent& e) {
    if (!place_.fits) return;
    int x = 0, y = 0;
    cellToFrame(place_, std::max(machine::shownFrameHeight(), 1), e.column, e.row, &x, &y);
    if (e.wheel != 0) {
        // Notches, positive towards the user, where the pointer is.
        machine::mouseInput(x, y, buttons_);
        machine::mouseWheel(e.wheel);
        if (recorder_) {
            recorder_->move(ticksGiven_, x, y);
            recorder_->wheel(ticksGiven_, e.wheel);
        }
        return;
    }
    const uint8_t was = buttons_;
    buttons_ = e.buttons;
    machine::mouseInput(x, y, buttons_);
    if (!recorder_) return;
    recorder_->move(ticksGiven_, x, y);
    for (const uint8_t bit : {uint8_t(1), uint8_t(2)}) {
        if ((was ^ buttons_) & bit) recorder_->button(ticksGiven_, (buttons_ & bit) != 0, bit == 2);
    }
}

void TerminalHost::poll(bool idle) {
    const machine::HostAllocations hostWork;
    ++polls_;
    catchUpTime();
    checkSignals();
    deliverQueued();
    // An idle poll takes its input in the wait below; a busy one looks now,
    // at most once a millisecond (a busy program polls far more often).
    if (!idle && Clock::now() - lastLook_ >= std::chrono::milliseconds(1)) readInput(0);
    // Keys that waited for room: the program reads them before any wait.
    if (feedTypedKeys()) idle = false;
    int placedX = 0, placedY = 0;  // a terminal's pointer cannot be moved
    (void)machine::takeProgramPlacedPointer(&placedX, &placedY);
    presentIfChanged(idle);
    writeRecording();
    if (!idle || quit_ || inputHeld()) return;
    readInput(millisecondsToNextTick());
    catchUpTime();
    checkSignals();
}

// A wait shorter than a tick: until real time reaches the machine's, input
// taken meanwhile.
void TerminalHost::idleWithinTick() {
    const machine::HostAllocations hostWork;
    catchUpTime();
    const uint32_t tick = machine::ticks();
    const double target = withinTickTarget(ticksGiven_);
    presentIfChanged(true);
    while (!quit_ && machine::ticks() == tick) {
        const int ms = millisecondsUntil(start_, target);
        if (ms == 0) break;
        readInput(ms);
        catchUpTime();
    }
}

// The screen stays as the program left it, the status of the terminal's
// last row saying so, until a key (or the terminal going away).
void TerminalHost::programEnded() {
    const machine::HostAllocations hostWork;
    dropTypedAhead();  // what was typed ahead is not the answer
    uint16_t key;
    presentIfChanged(true);
    const std::string note = "\x1b[" + std::to_string(rows_) + ";1H\x1b[0;7m The program ended: press a key \x1b[0m";
    writeOut(note);
    writer_.invalidate();  // that row is no longer what the writer wrote
    while (!quit_ && !machine::peekKey(&key)) poll(true);
}

void TerminalHost::keepAlive() { keepAliveWaiting(true); }

void TerminalHost::keepAliveBusy() { keepAliveWaiting(false); }

void TerminalHost::keepAliveWaiting(bool wait) {
    const machine::HostAllocations hostWork;
    ++polls_;
    catchUpTime();
    checkSignals();
    presentIfChanged(wait);
    if (wait) readInput(10);
    else if (Clock::now() - lastLook_ >= std::chrono::milliseconds(1)) readInput(0);
}

void TerminalHost::presentIfChanged(bool now) {
    if (machine::takeFrameChanged()) dirty_ = true;
    if (!dirty_) return;
    const bool graphics = machine::shownTextState().graphics;
    const auto since = Clock::now() - lastPresent_;
    if (graphics ? since < kGraphicsInterval : (!now && since < std::chrono::milliseconds(16))) return;
    present();
}

void TerminalHost::present() {
    dirty_ = false;
    lastPresent_ = Clock::now();
    Cursor cursor;
    if (machine::shownTextState().graphics) {
        const machine::LineSpan lines = machine::renderChangedLines(frame_);
        textKey_.clear();
        if (caps_.kittyGraphics) {
            presentKitty(lines);
            return;
        }
        if (caps_.sixel) {
            presentSixel(lines);
            return;
        }
        place_ = halfBlockPlacement(columns_, rows_);
        if (place_.fits) drawHalfBlocks(grid_, place_, frame_, caps_.depth, caps_.utf8);
        else drawTooSmall(grid_, 80, 25);
    } else {
        if (sixelShown_ || kittyShown_) {
            // Text written over a picture leaves the picture between the
            // cells: the screen is cleared and written whole.
            if (kittyShown_) writeOut(kKittyDelete);
            sixelShown_ = kittyShown_ = false;
            writer_.invalidate();
        }
        if (textUnchanged()) return;
        place_ = textPlacement(machine::shownTextColumns(), machine::shownTextRows(), columns_, rows_);
        if (place_.fits) drawTextScreen(grid_, place_, caps_.depth, &cursor);
        else drawTooSmall(grid_, place_.columns, place_.rows);
    }
    out_buffer_.clear();
    writer_.update(grid_, cursor, out_buffer_);
    if (!out_buffer_.empty()) writeOut(out_buffer_);
}

// The frame as a PNG picture the terminal scales to cells: the frame's
// shape in the terminal's pixels where it says its cells' size, else 4:3
// at cells twice as tall as wide; centred.  A change sends it again whole
// (at most 30 times a second), replacing the one shown.
void TerminalHost::presentKitty(const machine::LineSpan& lines) {
    out_buffer_.clear();
    const int fh = std::max(frame_.height, 1);
    int columns = 0, rows = 0;
    if (cellWidth_ > 0 && cellHeight_ > 0) {
        const double scale = std::min(double(columns_ * cellWidth_) / frame_.width, double(rows_ * cellHeight_) / fh);
        columns = std::clamp(int(frame_.width * scale / cellWidth_), 1, columns_);
        rows = std::clamp(int(fh * scale / cellHeight_), 1, rows_);
    } else {
        rows = rows_;
        columns = rows * 8 / 3;
        if (columns > columns_) columns = columns_, rows = std::max(1, columns * 3 / 8);
    }
    place_ = {(columns_ - columns) / 2, (rows_ - rows) / 2, columns, rows, true};
    const bool whole = !kittyShown_;
    if (!kittyShown_) {
        std::fill(grid_.cells.begin(), grid_.cells.end(), Cell{});
        writer_.update(grid_, Cursor{}, out_buffer_);
        kittyShown_ = true;
    }
    if (!whole && lines.empty()) return;
    out_buffer_ += "\x1b[" + std::to_string(place_.top + 1) + ";" + std::to_string(place_.left + 1) + "H";
    appendKittyImage(out_buffer_, encodePng(frame_), columns, rows);
    writer_.forgetCursor();
    writeOut(out_buffer_);
}

// The frame as a sixel picture: scaled to the terminal's pixels when it
// says how many it has (the last row kept free, so nothing scrolls), else
// at its own size at the top left.  With the cells' height known only the
// rows of cells the changed lines reach are sent again.
void TerminalHost::presentSixel(const machine::LineSpan& lines) {
    out_buffer_.clear();
    const int fh = std::max(frame_.height, 1);
    const bool known = cellWidth_ > 0 && cellHeight_ > 0;
    int width = frame_.width, height = fh, left = 0, top = 0;
    if (known) {
        const double scale = std::min(double(columns_ * cellWidth_) / frame_.width,
                                      double(std::max(rows_ - 1, 1) * cellHeight_) / fh);
        width = std::max(1, int(frame_.width * scale));
        height = std::max(1, int(fh * scale));
        left = (columns_ - (width + cellWidth_ - 1) / cellWidth_) / 2;
        top = (rows_ - 1 - (height + cellHeight_ - 1) / cellHeight_) / 2;
        place_ = {std::max(left, 0), std::max(top, 0), (width + cellWidth_ - 1) / cellWidth_,
                  (height + cellHeight_ - 1) / cellHeight_, true};
    } else {
        place_ = {0, 0, 80, std::max(fh / 16, 1), true};
    }
    bool whole = !sixelShown_ || picture_.width != width || picture_.height != height;
    if (!sixelShown_) {
        // Whatever text was there goes first.
        std::fill(grid_.cells.begin(), grid_.cells.end(), Cell{});
        writer_.update(grid_, Cursor{}, out_buffer_);
        sixelShown_ = true;
    }
    if (!whole && lines.empty()) return;
    scalePicture(frame_.pixels.data(), frame_.width, fh, picture_, width, height);
    int first = 0, end = height;
    if (!whole && known) {
        const int y0 = lines.first * height / fh, y1 = ((lines.last + 1) * height + fh - 1) / fh;
        first = y0 / cellHeight_ * cellHeight_;
        end = std::min(height, (y1 + cellHeight_ - 1) / cellHeight_ * cellHeight_);
    }
    out_buffer_ += "\x1b[" + std::to_string(place_.top + first / std::max(cellHeight_, 1) * known + 1) + ";" +
                   std::to_string(place_.left + 1) + "H";
    appendSixel(out_buffer_, picture_, first, end);
    writer_.forgetCursor();
    writeOut(out_buffer_);
}

// Programs rewrite the same text (a status line each tick): when the
// cells, the cursor and the colours are what was shown last, there is
// nothing to compare cell by cell.
bool TerminalHost::textUnchanged() {
    const machine::ShownTextState st = machine::shownTextState();
    const int rows = machine::shownTextRows(), columns = machine::shownTextColumns();
    std::vector<uint32_t>& key = textKey_;
    std::vector<uint32_t> now;
    now.reserve(size_t(rows * columns) + 32);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) now.push_back(machine::shownTextCell(r, c));
    now.push_back(uint32_t(st.monochrome) | uint32_t(st.blinking) << 1 | uint32_t(st.cursorVisible) << 2);
    now.push_back(uint32_t(st.cursorRow << 16 | st.cursorColumn));
    now.push_back(uint32_t(st.cursorFirstLine << 16 | st.cursorLastLine | st.cellHeight << 8));
    now.push_back(uint32_t(columns_ << 16 | rows_));
    if (caps_.depth == ColourDepth::Direct)
        for (int i = 0; i < 16; ++i) now.push_back(machine::paletteColour(i));
    if (now == key) return true;
    key.swap(now);
    return false;
}

void TerminalHost::writeRecording() { session_.write(); }

void TerminalHost::saveScreenshot() {
    const std::string name = freeScreenshotName(shotsFolder_);
    if (name.empty()) return;
    const std::filesystem::path path = shotsFolder_ / name;
    machine::Frame frame;
    machine::renderFrame(frame);
    std::string error;
    if (writePng(path.string(), frame, &error) && recorder_) recorder_->snap(ticksGiven_, name);
}

}  // namespace host::terminal
