// Program handlers in the vector table, the interrupt controller's rules
// for delivering IRQs, the keyboard controller's codes, the CMOS clock and
// far pointers.
#include <cstring>
#include <vector>

#include "machine/cmos_clock.h"
#include "machine/far_pointers.h"
#include "machine/interrupt_controller.h"
#include "machine/interrupt_vectors.h"
#include "machine/keyboard.h"
#include "machine/keyboard_controller.h"
#include "machine/pseudo_registers.h"
#include "machine/timer.h"
#include "tests/machine/video_fixture.h"

using namespace machine;

namespace {

using InterruptHandlersTest = VideoTest;

// The handlers are plain functions without arguments, so what they record and the handler they
// chain to are kept at file level. HandlerReset clears all three before each of its tests.
std::vector<uint8_t> seen;
int calls = 0;
InterruptHandler previous = nullptr;

// Reads the code from the keyboard port before chaining. It calls previous without a check, so a
// test that lets this handler run must first store the old vector there.
void recordCode() {
    seen.push_back(inp(0x60));
    previous();  // chain: the BIOS types the key
}

// Neither chains nor sends an end of interrupt, so the interrupt controller still regards IRQ 1 as
// being served after it returns.
void recordWithoutEnd() {
    seen.push_back(inp(0x60));
}

void countCall() { ++calls; }

// Peeks with function 01h before reading with 00h, so an empty buffer returns 0 instead of
// waiting. A result of 0 therefore stands for no key, and a stored word 0000h cannot be told from
// it.
uint16_t takeKeyWord() {
    REGS r{};
    r.h.ah = 0x01;
    int86(0x16, &r, &r);
    if (r.x.cflag) return 0;
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return r.x.ax;
}

class HandlerReset : public InterruptHandlersTest {
protected:
    void SetUp() override {
        InterruptHandlersTest::SetUp();
        seen.clear();
        calls = 0;
        previous = nullptr;
    }
};

TEST_F(HandlerReset, AKeyHandlerSeesMakeAndBreakAndItsChainTypesTheKey) {
    previous = vectorEntry(0x09);
    setProgramVector(0x09, recordCode);
    pushKey(0x1E61);  // a
    pushKey(0x48E0);  // the grey Up arrow
    // A break code is the make code with bit 7 set, so 1Eh is followed by 9Eh. For a grey key the
    // E0h prefix comes before both the make and the break code, giving four bytes.
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x1E, 0x9E, 0xE0, 0x48, 0xE0, 0xC8}));
    EXPECT_EQ(takeKeyWord(), 0x1E61);
    EXPECT_EQ(takeKeyWord(), 0x48E0);
    EXPECT_EQ(takeKeyWord(), 0);
    restoreVectors();
    pushKey(0x3062);
    EXPECT_EQ(seen.size(), 6u) << "the built-in handler is back";
    EXPECT_EQ(takeKeyWord(), 0x3062);
}

TEST_F(HandlerReset, WithoutAnEndOfInterruptNoFurtherKeyIsDelivered) {
    setProgramVector(0x09, recordWithoutEnd);
    pushKey(0x1E61);
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x1E})) << "IRQ 1 stays in service";
    EXPECT_EQ(inp(0x64) & 1, 1) << "the break code waits in the controller";
    // The end of interrupt frees IRQ 1, and the waiting break code is delivered within this very
    // call.
    outp(0x20, 0x20);
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x1E, 0x9E}));
    EXPECT_EQ(takeKeyWord(), 0) << "nothing chained, nothing typed";
}

TEST_F(HandlerReset, DisabledOrMaskedInterruptsWaitThenArrive) {
    previous = vectorEntry(0x09);
    setProgramVector(0x09, recordCode);
    disableInterrupts();
    pushKey(0x1E61);
    EXPECT_TRUE(seen.empty());
    enableInterrupts();
    // Make and break code both arrive while enableInterrupts runs; nothing was lost in the
    // meantime.
    EXPECT_EQ(seen.size(), 2u);
    // Bit 1 of the mask register stands for IRQ 1. The register is read first so that the other
    // lines keep their setting.
    outp(0x21, inp(0x21) | 0x02);  // mask IRQ 1
    pushKey(0x3062);
    EXPECT_EQ(seen.size(), 2u);
    outp(0x21, inp(0x21) & ~0x02);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(takeKeyWord(), 0x1E61);
    EXPECT_EQ(takeKeyWord(), 0x3062);
}

TEST_F(HandlerReset, ShiftFlagsAreTheModifierKeysCodes) {
    previous = vectorEntry(0x09);
    setProgramVector(0x09, recordCode);
    // A change in the flags is turned into the modifier's own codes: 2Ah when left Shift goes down
    // and AAh when it comes up, on either side of the C.
    setShiftFlags(0x02);  // left Shift down
    pushKey(0x2E43);      // C
    setShiftFlags(0x00);
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x2A, 0x2E, 0xAE, 0xAA}));
}

TEST_F(HandlerReset, AHeldKeyIsMadeOnceRepeatedAndBrokenOnlyAtItsRelease) {
    previous = vectorEntry(0x09);
    setProgramVector(0x09, recordCode);
    pressKey(0x4DE0);  // the grey Right arrow, held
    EXPECT_EQ(seen, (std::vector<uint8_t>{0xE0, 0x4D})) << "no break code while it is held";
    pressKey(0x4DE0);  // the keyboard's typematic repeat: a make code again
    pressKey(0x1E61);  // a, while Right is still down
    releaseKey(0x1E61);
    releaseKey(0x4DE0);
    // Two makes for Right, then make and break for a, then the one break for Right: eight bytes in
    // the order of the calls.
    EXPECT_EQ(seen, (std::vector<uint8_t>{0xE0, 0x4D, 0xE0, 0x4D, 0x1E, 0x9E, 0xE0, 0xCD}));
    EXPECT_EQ(takeKeyWord(), 0x4DE0);
    EXPECT_EQ(takeKeyWord(), 0x4DE0) << "a repeat types again";
    EXPECT_EQ(takeKeyWord(), 0x1E61);
    EXPECT_EQ(takeKeyWord(), 0) << "a release types nothing";
    // The scan code in the high byte names the key, so the character in the low byte may differ
    // between press and release. This adds the ninth byte, and the key without a code below adds
    // none.
    releaseKey(0x1E41);  // Shift+A's word names the same key
    EXPECT_EQ(seen.back(), 0x9E);
    pressKey(0x0081);  // no key makes it: typed, and nothing at the port
    releaseKey(0x0081);
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(takeKeyWord(), 0x0081);
}

TEST(ScanCodes, BiosWordsToTheKeysThatMakeThem) {
    // The same key gives different words with Ctrl or Alt: 3B00h, 5E00h and 6800h all lead back to
    // F1. A low byte or a high byte of E0h marks the extended keys.
    struct Case {
        uint16_t word;
        uint8_t code;
        bool extended;
    } cases[] = {
        {0x011B, 0x01, false},  // Esc
        {0x3B00, 0x3B, false},  // F1
        {0x5E00, 0x3B, false},  // Ctrl+F1
        {0x6800, 0x3B, false},  // Alt+F1
        {0x8500, 0x57, false},  // F11
        {0x8600, 0x58, false},  // F12
        {0x7800, 0x02, false},  // Alt+1
        {0x7300, 0x4B, false},  // Ctrl+Left
        {0x4BE0, 0x4B, true},   // grey Left
        {0xE00D, 0x1C, true},   // keypad Enter
        {0xE02F, 0x35, true},   // keypad slash
        {0x9B00, 0x4B, true},   // Alt+grey Left
        {0x1A81, 0x1A, false},  // u-umlaut on a German layout's key
        {0x0081, 0x00, false},  // a character with no key
    };
    for (const Case& c : cases) {
        const KeyScanCode k = scanCodeOf(c.word);
        EXPECT_EQ(k.code, c.code) << std::hex << c.word;
        EXPECT_EQ(k.extended, c.extended) << std::hex << c.word;
    }
}

TEST_F(HandlerReset, AKeyWithNoScanCodeStillTypes) {
    // previous is null in this test, so the handler must not be called at all; with no scan code
    // there is no interrupt to call it.
    setProgramVector(0x09, recordCode);
    pushKey(0x0081);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(takeKeyWord(), 0x0081);
}

TEST_F(HandlerReset, CtrlBreakCallsInt1BAndThenInt23) {
    setProgramVector(0x23, countCall);
    pressCtrlBreak();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(takeKeyWord(), 0) << "0000h is in the buffer, which reads as no key here";
    // Bit 7 of the byte at 0040:0071 is the BIOS's record that Ctrl+Break was pressed.
    EXPECT_EQ(peekb(0x40, 0x71) & 0x80, 0x80);
}

TEST_F(HandlerReset, TimerHandlersFollowChannelZerosRate) {
    setProgramVector(0x1C, countCall);
    advanceTicks(18);
    EXPECT_EQ(calls, 18);
    outp(0x43, 0x36);  // channel 0, low then high byte, mode 3
    outp(0x40, 0x00);
    // The divisor is 2000h, or 8192, against the usual 65536, so interrupts come 8 times as often:
    // 10 ticks of the normal length give 80 calls. The tick count ends at 18 + 10 = 28.
    outp(0x40, 0x20);  // 2000h: eight times the rate
    calls = 0;
    advanceTicks(10);
    EXPECT_EQ(calls, 80);
    EXPECT_EQ(ticks(), 28u) << "the time-of-day count keeps its rate";
}

TEST_F(HandlerReset, ATimerHandlerThatDoesNotChainStopsInt1C) {
    setProgramVector(0x08, [] { ++calls; });  // no end of interrupt
    // Adds 100 so that a single call would stand out. Int 1Ch is called by the built-in timer
    // handler, which the handler above replaces without chaining.
    setProgramVector(0x1C, [] { calls += 100; });
    advanceTicks(3);
    EXPECT_EQ(calls, 1) << "IRQ 0 in service: no second one";
    outp(0x20, 0x20);
    advanceTicks(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(HandlerReset, AHandlerServesInt86AndTheInterruptedRegistersComeBack) {
    setProgramVector(0x10, [] {
        // The handler works on the shared processor registers, and int86 copies them into the
        // caller's structure afterwards. Bit 0 of the flags is the carry and comes back as cflag.
        lumora_cpu.ax = 0x1234;  // what the program's service answers
        lumora_cpu.flags |= 1;
    });
    REGS r{};
    r.h.ah = 0x0F;
    int86(0x10, &r, &r);
    EXPECT_EQ(r.x.ax, 0x1234);
    EXPECT_EQ(r.x.cflag, 1);
    r.h.ah = 0x0F;
    builtinInt86x(0x10, &r, &r, nullptr);
    EXPECT_EQ(r.h.al, 3) << "the built-in service whatever the table holds";

    // Unlike a called service, a timer interrupt comes between the program's own steps, so
    // whatever its handler does to the registers must be undone when it returns.
    lumora_cpu.bx = 0x5555;
    setProgramVector(0x1C, [] { lumora_cpu.bx = 0; });
    advanceTicks(1);
    EXPECT_EQ(lumora_cpu.bx, 0x5555);
}

TEST_F(HandlerReset, TheTableInMemoryShowsTheHandlers) {
    // Each entry takes four bytes, the offset first and then the segment. Vector 09h is at 24h,
    // with its segment at 26h; F000h is the BIOS's own segment.
    EXPECT_EQ(peek(0, 0x09 * 4 + 2), 0xF000);
    setProgramVector(0x09, countCall);
    const void* p = farPointer(peek(0, 0x09 * 4 + 2), peek(0, 0x09 * 4));
    EXPECT_EQ(p, reinterpret_cast<const void*>(&countCall));
    EXPECT_EQ(getvect(0x09), reinterpret_cast<const void*>(&countCall));
}

TEST_F(InterruptHandlersTest, InterruptControllerRegisters) {
    // A set bit masks its line: B8h is 10111000 in binary, which leaves IRQ 0, 1, 2 and 6 open.
    EXPECT_EQ(inp(0x21), 0xB8);
    outp(0x21, 0xFD);
    EXPECT_EQ(inp(0x21), 0xFD);
    outp(0x20, 0x0B);  // OCW3: read the in-service register
    EXPECT_EQ(inp(0x20), 0x00);
}

TEST_F(InterruptHandlersTest, CmosClockAndMemory) {
    // The timer counts 1193182 times a second, and 3725 seconds are 3600 + 120 + 5. The clock
    // first answers in BCD, so the year 92 reads as 92h and the century as 19h.
    advanceTime(uint64_t(1193182) * 3725);  // 1:02:05 into 1 January 1992
    outp(0x70, 0x00);
    EXPECT_EQ(inp(0x71), 0x05);
    outp(0x70, 0x02);
    EXPECT_EQ(inp(0x71), 0x02);
    outp(0x70, 0x04);
    EXPECT_EQ(inp(0x71), 0x01);
    outp(0x70, 0x09);
    EXPECT_EQ(inp(0x71), 0x92);
    outp(0x70, 0x32);
    EXPECT_EQ(inp(0x71), 0x19);
    outp(0x70, 0x15);
    // 640 is 0280h, so the low byte is 80h.
    EXPECT_EQ(inp(0x71), 0x80) << "640 KiB, low byte";
    outp(0x70, 0x0B);
    outp(0x71, 0x06);  // binary, 24 hours
    outp(0x70, 0x00);
    EXPECT_EQ(inp(0x71), 5);
    outp(0x70, 0x40);  // RAM
    outp(0x71, 0xA5);
    EXPECT_EQ(inp(0x71), 0xA5);
    outp(0x70, 0x0D);
    EXPECT_EQ(inp(0x71), 0x80);
    // A clock set to the last seconds of a year. Month 12 shows the binary mode chosen above, as
    // in BCD it would read 12h, which is 18.
    setClockSource([] {
        ClockReading r;
        r.year = 2024, r.month = 12, r.day = 31, r.hour = 23, r.minute = 59, r.second = 58;
        return r;
    });
    outp(0x70, 0x08);
    EXPECT_EQ(inp(0x71), 12);
    // The source is set for the whole program, so it is taken out again before other tests read
    // the clock.
    setClockSource(nullptr);
}

TEST_F(InterruptHandlersTest, FarPointersReachTheMachinesMemoryAndComeBack) {
    // 160 bytes are one row of 80 cells of two bytes, so this is the first cell of row 1.
    auto* text = static_cast<uint16_t*>(farPointer(0xB800, 160));
    *text = 0x1E41;
    EXPECT_EQ(peek(0xB800, 160), 0x1E41);
    EXPECT_EQ(farSegment(text), 0xB800);
    EXPECT_EQ(farOffset(text), 160);
    auto* ticksCell = static_cast<uint16_t*>(farPointer(0x40, 0x6C));
    advanceTicks(5);
    EXPECT_EQ(*ticksCell, 5);
    // Segment 40h times 16 plus 6Ch is 46Ch, the same linear address as 0000:046C.
    EXPECT_EQ(farPointer(0, 0x46C), ticksCell) << "one linear address, one byte";
    EXPECT_EQ(farPointer(farSegment(ticksCell), farOffset(ticksCell)), ticksCell);

    static char own[100];
    char local[3];
    // Static and stack variables lie outside the machine's memory, so they are given segments from
    // kFirstHandleSegment up, and the pair must still lead back to the exact address, in the
    // middle of an array too.
    for (void* p : {static_cast<void*>(own + 50), static_cast<void*>(local)}) {
        const uint16_t segment = farSegment(p);
        EXPECT_GE(segment, kFirstHandleSegment);
        EXPECT_EQ(farPointer(segment, farOffset(p)), p);
    }
    EXPECT_EQ(*static_cast<uint8_t*>(farPointer(0xF000, 0xFFFE)), 0xFC);
}

TEST_F(InterruptHandlersTest, ResetThroughPort64EndsTheProgram) {
    // The death test runs the statement in a child process, so the test program itself goes on.
    // The child must end with status 0 and write the given words to standard error.
    EXPECT_EXIT(outp(0x64, 0xFE), ::testing::ExitedWithCode(0), "reset the machine");
}

}  // namespace
