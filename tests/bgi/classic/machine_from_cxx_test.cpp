// The machine from C++ through dos.h: the pseudo-registers, geninterrupt
// through the vector table and a handler chaining to the built-in one,
// int 21h's DS:DX calls and its vector calls, under a host whose idle polls
// move time one tick.
#define LUMORA_NO_CLASSIC_MAIN
#include <conio.h>
#include <dos.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "machine/interrupt_vectors.h"
#include "machine/keyboard.h"
#include "machine/keyboard_controller.h"
#include "machine/machine.h"
#include "machine/timer.h"

namespace {

class TickingHost : public machine::Host {
public:
    void poll(bool idle) override {
        if (idle) machine::advanceTicks(1);
    }
    void keepAlive() override {}
    bool quitRequested() const override { return false; }
};

class MachineFromCxx : public ::testing::Test {
protected:
    TickingHost host;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        machine::setHost(&host);
    }
    void TearDown() override {
        machine::restoreVectors();
        machine::setHost(nullptr);
    }
    static std::string screenRow(int row, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>(peekb(0xB800, static_cast<unsigned>((row * 80 + i) * 2)));
        return s;
    }
};

// int 21h with DS:DX at `data`; the segment registers as the call left them.
SREGS dosWithDsDx(uint16_t ax, const void* data, union REGS* r) {
    SREGS s;
    segread(&s);
    r->x.ax = ax;
    s.ds = static_cast<unsigned short>(FP_SEG(data));
    r->x.dx = static_cast<unsigned short>(FP_OFF(data));
    intdosx(r, r, &s);
    return s;
}

void interrupt (*biosVideo)(...);
int videoCalls = 0;

// Counts the calls of int 10h and leaves them to the BIOS.
void interrupt countingVideo(...) {
    ++videoCalls;
    biosVideo();
}

TEST_F(MachineFromCxx, PseudoRegistersCarryGeninterruptsCallAndResult) {
    _AX = 0x0F00;
    _BX = 0xFFFF;
    geninterrupt(0x10);
    EXPECT_EQ(_AL, 3);
    EXPECT_EQ(_AH, 80);
    EXPECT_EQ(_BH, 0) << "the page";

    _AH = 0x00;
    _AL = 0x12;
    geninterrupt(0x10);
    _AH = 0x0F;
    geninterrupt(0x10);
    EXPECT_EQ(_AL, 0x12);
}

TEST_F(MachineFromCxx, AProgramsHandlerTakesInt86AndGeninterruptAndChains) {
    biosVideo = getvect(0x10);
    setvect(0x10, countingVideo);
    union REGS r;
    r.x.ax = 0x0F00;
    int86(0x10, &r, &r);
    EXPECT_EQ(r.h.al, 3);
    _AX = 0x0F00;
    geninterrupt(0x10);
    EXPECT_EQ(_AL, 3);
    EXPECT_EQ(videoCalls, 2);
    EXPECT_EQ(getvect(0x10), countingVideo);
    setvect(0x10, biosVideo);
    int86(0x10, &r, &r);
    EXPECT_EQ(videoCalls, 2) << "the built-in service is back";
}

// The other compilers' names for the same calls, the DOS version and
// DOS's Ctrl+Break checking and verify flags.
TEST_F(MachineFromCxx, TheOtherCompilersNamesAndTheDosVersion) {
    biosVideo = _dos_getvect(0x10);
    EXPECT_EQ(biosVideo, getvect(0x10));
    _dos_setvect(0x10, countingVideo);
    EXPECT_EQ(getvect(0x10), countingVideo);
    _dos_setvect(0x10, biosVideo);
    _disable();
    _enable();
    union REGS r;
    r.h.ah = 0x30;
    intdos(&r, &r);
    EXPECT_EQ(_osmajor, r.h.al);
    EXPECT_EQ(_osminor, r.h.ah);
    EXPECT_EQ(_version, 0x0005u);
    EXPECT_EQ(getcbrk(), 0);
    EXPECT_EQ(setcbrk(7), 7);
    EXPECT_EQ(getcbrk(), 1);
    r.x.ax = 0x3300;
    intdos(&r, &r);
    EXPECT_EQ(r.h.dl, 1) << "the same flag through int 21h 33h";
    setcbrk(0);
    EXPECT_EQ(getcbrk(), 0);
    EXPECT_EQ(getverify(), 0);
    setverify(5);
    EXPECT_EQ(getverify(), 1);
    setverify(0);
    EXPECT_EQ(getverify(), 0);
}

volatile int keyInterrupts = 0;
void interrupt (*biosKeyboard)(...);
void interrupt countingKeyboard(...) {
    keyInterrupts = keyInterrupts + 1;
    biosKeyboard();
}

TEST_F(MachineFromCxx, Int21SetsAndGetsVectorsThroughItsSegmentRegisters) {
    biosKeyboard = getvect(0x09);
    union REGS r;
    struct SREGS s = dosWithDsDx(0x2509, reinterpret_cast<const void*>(countingKeyboard), &r);
    machine::pushKey(0x1E61);
    EXPECT_EQ(keyInterrupts, 2) << "make and break";
    EXPECT_EQ(getch(), 'a') << "chained: the key typed";

    r.x.ax = 0x3509;
    intdosx(&r, &r, &s);
    EXPECT_EQ(MK_FP(s.es, r.x.bx), reinterpret_cast<void*>(countingKeyboard));
    setvect(0x09, biosKeyboard);
}

TEST_F(MachineFromCxx, Int21PrintsTheStringAtDsDx) {
    static char text[] = "Hello from DS:DX$not this";
    union REGS r;
    dosWithDsDx(0x0900, text, &r);
    EXPECT_EQ(screenRow(0, 20), "Hello from DS:DX    ");
}

TEST_F(MachineFromCxx, Int21ReadsALineIntoTheBufferAtDsDx) {
    static unsigned char buffer[2 + 6] = {5};
    for (uint16_t key : {0x1E61, 0x3062, 0x0E08, 0x2E63, 0x2064, 0x1265, 0x2166, 0x1C0D}) machine::pushKey(key);
    union REGS r;
    dosWithDsDx(0x0A00, buffer, &r);
    EXPECT_EQ(buffer[1], 4) << "a, b rubbed out, then c d e; f beyond the room for four and the Enter";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), 5), "acde\r");
}

TEST_F(MachineFromCxx, PortsReachTheMachinesChips) {
    outportb(0x70, 0x0D);
    EXPECT_EQ(inportb(0x71), 0x80);
    EXPECT_EQ(inp(0x21), 0xB8);
    outport(0x3CE, 0x0F02);  // colour compare 0Fh
    outportb(0x3CE, 0x02);
    EXPECT_EQ(inportb(0x3CF), 0x0F);
    EXPECT_EQ(inpw(0x3CE) & 0xFF, 0x02);
    disable();
    machine::pushKey(0x1E61);
    EXPECT_EQ(inportb(0x64) & 1, 1) << "the code waits while interrupts are held";
    enable();
    EXPECT_EQ(getch(), 'a');
}

}  // namespace

namespace {
int countingBreaks = 0;
int goOnAfterBreak() {
    ++countingBreaks;
    return 1;
}
int stopAtBreak() { return 0; }
}  // namespace

TEST_F(MachineFromCxx, IntrCarriesTheSegmentRegistersBothWays) {
    biosKeyboard = getvect(0x09);
    struct REGPACK p {};
    p.r_ax = 0x2509;  // DS:DX in
    p.r_ds = FP_SEG(reinterpret_cast<const void*>(countingKeyboard));
    p.r_dx = FP_OFF(reinterpret_cast<const void*>(countingKeyboard));
    intr(0x21, &p);
    machine::pushKey(0x1E61);
    EXPECT_EQ(keyInterrupts, 2);
    EXPECT_EQ(getch(), 'a');
    struct REGPACK q {};
    q.r_ax = 0x3509;  // ES:BX out
    intr(0x21, &q);
    EXPECT_EQ(MK_FP(q.r_es, q.r_bx), reinterpret_cast<void*>(countingKeyboard));
    setvect(0x09, biosKeyboard);
    struct REGPACK m {};
    intr(0x33, &m);  // the mouse's reset: AX FFFFh, BX the buttons
    EXPECT_EQ(m.r_ax, 0xFFFFu);
    EXPECT_EQ(m.r_bx, 2u);
}

TEST_F(MachineFromCxx, CtrlbrkDecidesWhetherABreakEndsTheProgram) {
    ctrlbrk(goOnAfterBreak);
    machine::pressCtrlBreak();
    EXPECT_EQ(countingBreaks, 1);
    // A fresh process: a forked one would inherit the machine's watch
    // thread's wait without the thread, and its exit would wait for it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ctrlbrk(stopAtBreak);
            machine::pressCtrlBreak();
            std::exit(5);
        },
        ::testing::ExitedWithCode(0), "");
}

// A far pointer of constants is made without a call (C needs that of a
// file-scope initializer); it must be the pointer the call makes.
TEST_F(MachineFromCxx, ConstantFarPointersAreTheOnesMadeAtRunTime) {
    volatile unsigned seg = 0, off = 0;
#define SAME_POINTER(s, o) \
    seg = s;               \
    off = o;               \
    EXPECT_EQ(MK_FP(s, o), lumora_mk_fp(seg, off)) << #s ":" #o;
    SAME_POINTER(0x0000, 0x0000)
    SAME_POINTER(0x0040, 0x006C)
    SAME_POINTER(0x9000, 0xFFFF)
    SAME_POINTER(0x9FFF, 0x000F)
    SAME_POINTER(0xB800, 0x0000)
    SAME_POINTER(0xB800, 0x0F9E)
    SAME_POINTER(0xB000, 0x7FFF)
    SAME_POINTER(0xB000, 0x8000)
    SAME_POINTER(0xBFFF, 0x000F)
    SAME_POINTER(0xF000, 0xFFFE)
    SAME_POINTER(0xFFFF, 0xFFFF)
#undef SAME_POINTER
    // Made of a variable, the segment is still taken as 16 bits.
    seg = 0x10040;
    EXPECT_EQ(MK_FP(seg, 0x6C), MK_FP(0x40, 0x6C));
}
