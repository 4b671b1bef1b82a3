/*
 * Plays a script's commands into the machine as keyboard, mouse and timer input, and writes the
 * pictures and texts it asks for. Each idle poll() moves the script on by at most one step: next_
 * and step_ mark the place, and deliver() carries the step out. A poll may instead hold the script
 * back, to let the program see a button change or to give the rest of a tick. After the last
 * command the run turns to quitting and counts the idle polls the program still makes.
 */
#include "host/runner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/png_file.h"
#include "host/raw_frame.h"
#include "host/screen_text.h"
#include "machine/dos.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"
#include "machine/interrupt_vectors.h"
#include "machine/program_heap.h"
#include "machine/timer_chip.h"
#include "machine/timer.h"

namespace host {
namespace {

machine::Frame renderedFrame() {
    machine::Frame frame;
    machine::renderFrame(frame);
    return frame;
}

}  // namespace

ScenarioRunner::ScenarioRunner(std::vector<Command> commands) : commands_(std::move(commands)) {}

// A command whose steps have all been delivered no longer counts as pending, although next_ moves
// past it only at a later poll. Commands without steps, such as a wait of 0 ticks, are passed over
// too. Gives 0 when nothing is left.
int ScenarioRunner::pendingLine() const {
    size_t pending = next_;
    if (pending < commands_.size() && step_ >= stepsOf(commands_[pending])) ++pending;
    while (pending < commands_.size() && stepsOf(commands_[pending]) == 0) ++pending;
    return pending < commands_.size() ? commands_[pending].line : 0;
}

// How many deliveries a command takes: three keys to type are 3 steps, a click is a press and a
// release, a wait has one step for each tick. A command with 0 steps is skipped by poll().
int ScenarioRunner::stepsOf(const Command& command) const {
    switch (command.op) {
        case Op::Key:
        case Op::Type: return int(command.keys.size());
        case Op::Click: return 2;
        case Op::DoubleClick: return 4;
        case Op::Wait: return int(command.ticks);
        default: return 1;
    }
}

void ScenarioRunner::poll(bool idle) {
    const machine::HostAllocations hostWork;  // not the program's memory
    // Only a program waiting for input moves the script on; busy polls do not count towards the
    // quit patience either.
    if (!idle) return;
    if (quit_) {
        if (++pollsSinceQuit_ >= kQuitPatience) {
            std::fputs("lumora: program did not quit\n", stderr);
            std::fflush(stdout);
            std::exit(3);
        }
        return;
    }
    // One idle poll passes without a step after a button or wheel change.
    if (settling_) {
        settling_ = false;
        return;
    }
    // A command on the terminal takes the next step once it waits for
    // input; one that has just ended leaves the step to the program.
    if (!machine::waitChildQuiet()) return;
    // The rest of a tick already begun comes before any further command, one piece a poll.
    if (waitClocksLeft_) {
        waitPiece();
        return;
    }
    // A loop, because the next command may have no steps left either. A wait that lent ticks to a
    // release starts at that count: of 5 ticks with 2 borrowed, 3 are still given, and with all 5
    // borrowed it is passed over at once.
    while (next_ < commands_.size() && step_ >= stepsOf(commands_[next_])) {
        ++next_;
        step_ = 0;
        if (next_ == borrowedFrom_) {
            step_ = int(borrowed_);  // ticks of it already given
            borrowedFrom_ = SIZE_MAX;
            borrowed_ = 0;
        }
    }
    // step_ stays where it is, so the same release is tried again at the next poll.
    if (next_ < commands_.size() && releaseWaits(commands_[next_], step_)) return;
    // Keys the script left pressed are let go before the quit, so none stays down while the
    // program ends.
    if (next_ == commands_.size()) {
        releaseHeldKeys();
        machine::setShiftFlags(0);
        quit_ = true;
        return;
    }
    deliver(commands_[next_], step_++);
}

// While the machine reports a system() wait, the script goes on from here as if polled idle;
// otherwise this does nothing.
void ScenarioRunner::keepAlive() {
    if (machine::systemWaiting()) poll(true);
}

// Holds a button's release back until the program has read the buttons since the press, seen as a
// change in the count of reads; a click over within one poll could go unnoticed. In a double click
// the odd steps 1 and 3 are the releases. A program that does not read the buttons gets the
// release anyway once the patience runs out.
bool ScenarioRunner::releaseWaits(const Command& command, int step) {
    constexpr int kUnseenPatience = 256;
    const bool release = command.op == Op::Up || ((command.op == Op::Click || command.op == Op::DoubleClick) && step % 2 == 1);
    if (!release || !pressUnseen_) return false;
    if (machine::mouseButtonReads() != *pressUnseen_ || ++unseenPolls_ > kUnseenPatience) {
        pressUnseen_.reset();
        return false;
    }
    // Time may pass with the button down: a tick of the wait that follows.
    const size_t after = next_ + 1;
    // Only a wait directly after the command can lend time, and no more ticks than it has. Its
    // length in all stays the same: a click followed by a wait of 3 that lends 1 leaves 2 for the
    // wait itself. A double click borrows nothing, so its presses do not drift apart.
    if (command.op != Op::DoubleClick && after < commands_.size() && commands_[after].op == Op::Wait &&
        borrowed_ < commands_[after].ticks) {
        borrowedFrom_ = after;
        ++borrowed_;
        unseenPolls_ = 0;
        waitClocksLeft_ = 65536;
        waitPiece();
    }
    return true;
}

// Gives the next part of the current tick. With a timer handler of the program's own, a part is
// one period of channel 0, so that the program gets a poll between its interrupts: a period of
// 11932 splits 65536 into five parts of 11932 and a last one of 5876. Without a handler the whole
// remainder goes at once.
void ScenarioRunner::waitPiece() {
    // At most 64 pieces a tick, however fast the program set channel 0.
    constexpr uint64_t kSmallestPiece = 65536 / 64;
    uint64_t piece = waitClocksLeft_;
    const bool programTimer = machine::programVectorSet(0x08) || machine::programVectorSet(0x1C);
    if (programTimer) piece = std::min(piece, std::max<uint64_t>(machine::timerChannel(0).period, kSmallestPiece));
    waitClocksLeft_ -= piece;
    machine::advanceTime(piece);
}

// Combined anew from the keys still held, so letting go of one of two keys that share a shift flag
// leaves the flag set.
uint8_t ScenarioRunner::heldShiftFlags() const {
    uint8_t flags = 0;
    for (const Command& key : held_) flags |= key.keys[0].shiftFlags;
    return flags;
}

void ScenarioRunner::releaseHeldKeys() {
    while (!held_.empty()) {
        // A key without a code has only shift flags to give, so nothing is sent for it.
        if (held_.back().keys[0].code) machine::releaseKey(held_.back().keys[0].code);
        held_.pop_back();
    }
}

void ScenarioRunner::deliver(const Command& command, int step) {
    const auto holding = [&](const Command& key) { return key.heldKey == command.heldKey; };
    if (command.op == Op::Press) {
        // Its modifiers go down first, then the key; again while held, it
        // repeats as the keyboard's typematic does.
        if (std::none_of(held_.begin(), held_.end(), holding)) held_.push_back(command);
        machine::setShiftFlags(heldShiftFlags());
        if (command.keys[0].code) machine::pressKey(command.keys[0].code);
        return;
    }
    if (command.op == Op::Release) {
        // Releasing a key that is not held only sets the shift flags again.
        const auto pressed = std::find_if(held_.begin(), held_.end(), holding);
        if (pressed != held_.end()) {
            if (pressed->keys[0].code) machine::releaseKey(pressed->keys[0].code);
            held_.erase(pressed);
        }
        machine::setShiftFlags(heldShiftFlags());
        return;
    }
    // The shift flags belong to the key being read and last until the next
    // step, with those of the keys held.
    machine::setShiftFlags(uint8_t(heldShiftFlags() | (command.keys.empty() ? 0 : command.keys[step].shiftFlags)));
    switch (command.op) {
        case Op::Press:
        case Op::Release: break;
        case Op::Key:
        case Op::Type: machine::pushKey(command.keys[step].code); break;
        case Op::Move: moveMouse(command.x, command.y); break;
        case Op::Cell: {
            const CellGrid grid = cellGrid(renderedFrame());
            // Aims at the middle of the cell, in the grid of the screen as it is now: with cells
            // of 8 by 16, column 3 and row 2 give 28, 40.
            moveMouse(command.x * grid.cellWidth + grid.cellWidth / 2,
                      command.y * grid.cellHeight + grid.cellHeight / 2);
            break;
        }
        case Op::Down: setButtons(buttons_ | command.button); break;
        case Op::Up: setButtons(buttons_ & ~command.button); break;
        case Op::Click:
        case Op::DoubleClick:
            // Even steps press, odd steps release; no time passes in between.
            setButtons(step % 2 == 0 ? (buttons_ | command.button) : (buttons_ & ~command.button));
            break;
        case Op::Wait:
            // One step is one tick of 65536 clocks; what the first piece leaves over is given by
            // the following polls.
            waitClocksLeft_ = 65536;
            waitPiece();
            break;
        case Op::Wheel:
            machine::mouseWheel(command.x);
            settling_ = true;  // as after a button: the program takes it first
            break;
        case Op::Snap:
        case Op::Text: writePicture(command); break;
        case Op::Clipboard: clipboard_ = command.text; break;
        case Op::Clip: writeClipboard(command); break;
    }
}

// Keeps the pointer inside the current frame and sends the buttons along, so a move with one held
// is a drag.
void ScenarioRunner::moveMouse(int x, int y) {
    const machine::Frame frame = renderedFrame();
    mouseX_ = std::clamp(x, 0, frame.width - 1);
    mouseY_ = std::clamp(y, 0, frame.height - 1);
    machine::mouseInput(*mouseX_, *mouseY_, buttons_);
}

void ScenarioRunner::setButtons(uint8_t buttons) {
    // True only when a button goes down that was up: from 1 to 3 it is, from 3 to 1 it is not. The
    // count of reads noted here is what releaseWaits() compares with.
    if (buttons & ~buttons_) {
        pressUnseen_ = machine::mouseButtonReads();
        unseenPolls_ = 0;
    }
    buttons_ = buttons;
    settling_ = true;
    if (!mouseX_) {
        // Not moved yet: press where the driver has the pointer.
        const machine::MouseDriverState state = machine::mouseDriverState();
        const CellGrid grid = cellGrid(renderedFrame());
        if (grid.graphics) {
            mouseX_ = state.x, mouseY_ = state.y;
        } else {
            mouseX_ = state.x;
            // In text mode the driver counts 8 units to a row whatever the cell's height: y 20
            // with cells 16 high is row 2 and 4 units, so 32 + 8 = 40.
            mouseY_ = state.y / 8 * grid.cellHeight + state.y % 8 * grid.cellHeight / 8;
        }
    }
    machine::mouseInput(*mouseX_, *mouseY_, buttons_);
}

namespace {

bool writeWhole(const std::string& path, std::string_view data, std::string* error) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out != nullptr;
    if (out) {
        written = std::fwrite(data.data(), 1, data.size(), out) == data.size();
        // fclose() comes first in the condition so that the file is closed even after a short
        // write. Its result counts because buffered bytes may fail to reach the disk only then.
        written = std::fclose(out) == 0 && written;
    }
    if (!written) *error = "cannot write " + path + ": " + std::strerror(errno);
    return written;
}

void sayAtLine(const Command& command, const std::string& error) {
    std::fprintf(stderr, "lumora: script line %d: %s\n", command.line, shownToken(error, 4096).c_str());
}

}  // namespace

void ScenarioRunner::writeClipboard(const Command& command) {
    std::string error;
    if (!writeWhole(command.file, clipboard_, &error)) sayAtLine(command, error);
}

// A picture that cannot be written is reported with its script line, and the script goes on.
void ScenarioRunner::writePicture(const Command& command) {
    const machine::Frame frame = renderedFrame();
    std::string error;
    if (command.op == Op::Snap) {
        const bool raw = isPpmName(command.file);
        if (raw ? writePpm(command.file, frame, &error) : writePng(command.file, frame, &error)) return;
    } else {
        if (writeWhole(command.file, screenText(frame), &error)) return;
    }
    sayAtLine(command, error);
}

}  // namespace host
