// bios.h, the DOS clock and calendar, int86 and the renamed names, against
// a stand-in host that moves time one tick at each idle poll, as the
// runner's waits do.
#define LUMORA_NO_CLASSIC_MAIN
#include <bios.h>
#include <conio.h>
#include <dos.h>

#include <unistd.h>  // after the classic headers: sleep stays the classic one

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/timer.h"
#include "machine/vga.h"

namespace {

class TickingHost : public machine::Host {
public:
    bool quit = false;
    void poll(bool idle) override {
        // Once quit is set time stands still, so a wait must notice quitRequested rather than
        // count on the ticks.
        if (idle && !quit) machine::advanceTicks(1);
    }
    void keepAlive() override {}
    bool quitRequested() const override { return quit; }
};

class ClassicDos : public ::testing::Test {
protected:
    TickingHost host;
    static void SetUpTestSuite() {
        // The runner's clock: it starts on 1 January 1992 at midnight.
        setenv("LUMORA_SCRIPT", "x.script", 1);
        setenv("TZ", "UTC", 1);
        // The C library takes up the new TZ here, so local time does not depend on the zone of the
        // machine running the tests.
        tzset();
    }
    static void TearDownTestSuite() { unsetenv("LUMORA_SCRIPT"); }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(machine::reset(machine::Settings{}, &error)) << error;
        machine::setHost(&host);
    }
    void TearDown() override { machine::setHost(nullptr); }
};

TEST_F(ClassicDos, TheRunnersClockStartsAtAFixedTimeAndFollowsTheMachine) {
    struct date d {};
    struct time t {};
    getdate(&d);
    gettime(&t);
    EXPECT_EQ(d.da_year, 1992);
    EXPECT_EQ(d.da_mon, 1);
    EXPECT_EQ(d.da_day, 1);
    EXPECT_EQ(t.ti_hour, 0);
    EXPECT_EQ(t.ti_min, 0);
    const time_t before = time(NULL);
    // 61500 ms is 1 min 1.5 s, hence minute 1, second 1 and hundredth 50, while time() counts
    // whole seconds and moves by 61.
    delay(61500);
    gettime(&t);
    EXPECT_EQ(t.ti_min, 1);
    EXPECT_EQ(t.ti_sec, 1);
    EXPECT_EQ(t.ti_hund, 50);
    EXPECT_EQ(time(NULL) - before, 61);
    // A program computing seconds from clock() gets the machine's.
    const clock_t start = clock();
    delay(2500);
    EXPECT_NEAR(static_cast<double>(clock() - start) / CLK_TCK, 2.5, 0.001);
    unsigned slept = sleep(2);
    EXPECT_EQ(slept, 0u);
    // Counted from the same start: 2.5 s of delay and 2 s of sleep. The tolerance covers the
    // little time that the calls to clock() themselves take.
    EXPECT_NEAR(static_cast<double>(clock() - start) / CLOCKS_PER_SEC, 4.5, 0.001);
}

TEST_F(ClassicDos, SettingTheTimeAndDateMovesTheClock) {
    // The fields run ti_min, ti_hour, ti_hund, ti_sec, so the hour comes second and the seconds
    // last.
    struct time t = {30, 13, 0, 15};  // 13:30:15
    settime(&t);
    struct date d = {2001, 9, 12};  // 9 December 2001: da_day, then da_mon
    setdate(&d);
    struct date invalid = {2001, 30, 2};  // 30 February: refused
    // The refusal shows in the reads below, which must still find 9 December.
    setdate(&invalid);
    union REGS r;
    r.h.ah = 0x2A;
    intdos(&r, &r);
    EXPECT_EQ(r.x.cx, 2001);
    EXPECT_EQ(r.h.dh, 12);
    EXPECT_EQ(r.h.dl, 9);
    EXPECT_EQ(r.h.al, 0);  // a Sunday
    r.h.ah = 0x2C;
    intdos(&r, &r);
    EXPECT_EQ(r.h.ch, 13);
    EXPECT_EQ(r.h.cl, 30);
    EXPECT_EQ(r.h.dh, 15);
    // In BCD each decimal digit has its own four bits: hour 13 reads as 0x13, not 0x0D. The date
    // works the same way, with month 12 in DH and day 09 in DL making 0x1209.
    r.h.ah = 0x02;  // the real-time clock, in BCD
    int86(0x1A, &r, &r);
    EXPECT_EQ(r.h.ch, 0x13);
    EXPECT_EQ(r.h.cl, 0x30);
    r.h.ah = 0x04;
    int86(0x1A, &r, &r);
    EXPECT_EQ(r.x.cx, 0x2001);
    EXPECT_EQ(r.x.dx, 0x1209);
    r.h.ah = 0x2D;
    // AL answers 0xFF for a time that is refused.
    r.h.ch = 25;  // no such hour
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, 0xFF);
    r.h.ah = 0x30;
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, 5);
}

TEST_F(ClassicDos, TheUnderscoreTimeCallsShareTheClock) {
    struct dostime_t t = {23, 59, 58, 50};
    EXPECT_EQ(_dos_settime(&t), 0u);
    // The last field is the day of the week. 31 December 1999 was a Friday, not day 0, yet the
    // call succeeds, so that field does not decide whether a date is valid.
    struct dosdate_t d = {31, 12, 1999, 0};
    EXPECT_EQ(_dos_setdate(&d), 0u);
    struct dostime_t badTime = {24, 0, 0, 0};
    // 1999 is no leap year, and hours end at 23. Both refusals must leave the clock at
    // 23:59:58.50, or the step over midnight below would start from elsewhere.
    struct dosdate_t badDate = {29, 2, 1999, 0};
    EXPECT_NE(_dos_settime(&badTime), 0u);
    EXPECT_NE(_dos_setdate(&badDate), 0u);
    // 23:59:58.50 plus 2 s is 00:00:00.50 on the next day, so the second is 0 and the year turns
    // to 2000.
    delay(2000);  // past midnight: the calendar moves on too
    struct dostime_t now {};
    struct dosdate_t today {};
    _dos_gettime(&now);
    _dos_getdate(&today);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.minute, 0);
    EXPECT_EQ(now.second, 0);
    EXPECT_EQ(today.year, 2000u);
    EXPECT_EQ(today.month, 1);
    EXPECT_EQ(today.day, 1);
    EXPECT_EQ(today.dayofweek, 6);  // a Saturday
    struct time classic {};
    gettime(&classic);
    EXPECT_EQ(classic.ti_sec, now.second);
    EXPECT_EQ(classic.ti_hund, now.hsecond);
}

TEST_F(ClassicDos, DosAndUnixTimesConvertBothWays) {
    struct Case {
        struct date d;
        struct time t;
        long unix;
    };
    // The cases are the first day of the DOS calendar (3652 days after 1 January 1970, times 86400
    // s), a leap day, and the largest signed 32-bit count of seconds. Times are again minute,
    // hour, hundredth, second.
    const Case cases[] = {
        {{1980, 1, 1}, {0, 0, 0, 0}, 315532800L},
        {{1992, 29, 2}, {30, 12, 0, 45}, 699366645L},
        {{2038, 19, 1}, {14, 3, 0, 7}, 2147483647L},
    };
    for (Case c : cases) {
        EXPECT_EQ(dostounix(&c.d, &c.t), c.unix);
        struct date d {};
        struct time t {};
        unixtodos(c.unix, &d, &t);
        EXPECT_EQ(d.da_year, c.d.da_year);
        EXPECT_EQ(d.da_mon, c.d.da_mon);
        EXPECT_EQ(d.da_day, c.d.da_day);
        EXPECT_EQ(t.ti_hour, c.t.ti_hour);
        EXPECT_EQ(t.ti_min, c.t.ti_min);
        EXPECT_EQ(t.ti_sec, c.t.ti_sec);
    }
}

TEST_F(ClassicDos, BioskeyPeeksTakesAndTellsTheShifts) {
    EXPECT_EQ(bioskey(1), 0);
    // The scan code 0x1C is in the high byte and the character 0x0D in the low one: Enter.
    // Commands 1 and 0x11 only look at it; command 0 takes it, after which a look gives 0.
    machine::pushKey(0x1C0D);
    EXPECT_EQ(bioskey(1), 0x1C0D);
    EXPECT_EQ(bioskey(0x11), 0x1C0D) << "still there";
    EXPECT_EQ(bioskey(0), 0x1C0D);
    EXPECT_EQ(bioskey(1), 0);
    // 0x01 is the right Shift and 0x04 is Ctrl.
    machine::setShiftFlags(0x05);
    EXPECT_EQ(bioskey(2), 0x05);
    machine::pushKey(0x48E0);
    EXPECT_EQ(bioskey(0x10), 0x48E0);
    // The queue is empty here, so a read would wait for ever. With the host quitting, both the
    // read and the look answer Esc, scan code 0x01 and character 0x1B.
    host.quit = true;
    EXPECT_EQ(bioskey(0), 0x011B) << "loops waiting for Esc end";
    EXPECT_EQ(bioskey(1), 0x011B);
}

TEST_F(ClassicDos, TheUnderscoreBiosNamesReachTheSameServices) {
    machine::pushKey(0x1E61);
    EXPECT_EQ(_bios_keybrd(_KEYBRD_READY), 0x1E61u);
    EXPECT_EQ(_bios_keybrd(_NKEYBRD_READ), 0x1E61u);
    EXPECT_EQ(_bios_keybrd(_KEYBRD_READY), 0u);
    long ticks = 0;
    machine::advanceTicks(40);
    EXPECT_EQ(_bios_timeofday(_TIME_GETCLOCK, &ticks), 0u);
    EXPECT_EQ(ticks, 40);
    ticks = 1000;
    _bios_timeofday(_TIME_SETCLOCK, &ticks);
    // A count set through one family of names is read back through the other, so both use the same
    // ticks.
    EXPECT_EQ(biostime(0, 0), 1000);
    EXPECT_EQ(_bios_equiplist(), static_cast<unsigned>(biosequip()));
    EXPECT_EQ(_bios_memsize(), 640u);
}

TEST_F(ClassicDos, BiostimeIsTheTimersTicks) {
    machine::advanceTicks(100);
    EXPECT_EQ(biostime(0, 0), 100);
    biostime(1, 5000);
    EXPECT_EQ(machine::ticks(), 5000u);
    union REGS r;
    r.h.ah = 0x00;
    int86(0x1A, &r, &r);
    // CX is the high word and DX the low one: 5000 is 0x1388, so CX is 0 and DX is 0x1388.
    EXPECT_EQ((long)r.x.cx << 16 | r.x.dx, 5000);
}

TEST_F(ClassicDos, DevicesAnswerAsOnAPcWithoutThem) {
    EXPECT_EQ(biosmemory(), 640);
    EXPECT_EQ(biosequip() & 0x0030, 0x0020);  // colour, 80 columns
    EXPECT_EQ(biosequip() & 0x0004, 0x0004);  // the mouse
    // The mask joins bit 0 (diskettes), bits 9 to 11 (serial ports) and bits 14 and 15 (printers).
    EXPECT_EQ(biosequip() & 0xCE01, 0);       // no diskettes, serial ports or printers
    EXPECT_NE(bioscom(3, 0, 0) & 0x8000, 0);  // time-out
    EXPECT_NE(biosprint(2, 0, 0) & 0x01, 0);
    char sector[512];
    EXPECT_NE(biosdisk(2, 0, 0, 0, 1, 1, sector), 0);
}

TEST_F(ClassicDos, Int16ThroughInt86SetsTheZeroFlag) {
    union REGS r;
    r.h.ah = 0x01;
    int86(0x16, &r, &r);
    // 0x40 is the zero flag, set when no key waits. AX cannot tell this by itself.
    EXPECT_NE(r.x.flags & 0x40, 0);
    machine::pushKey(0x1E61);
    r.h.ah = 0x01;
    int86(0x16, &r, &r);
    EXPECT_EQ(r.x.flags & 0x40, 0);
    EXPECT_EQ(r.x.ax, 0x1E61);
    // AH must be loaded again, since the look has just put the key's scan code there.
    r.h.ah = 0x00;
    EXPECT_EQ(int86(0x16, &r, &r), 0x1E61);
    r.h.ah = 0x0B;  // DOS: is a key there
    intdos(&r, &r);
    EXPECT_EQ(r.h.al, 0x00);
}

TEST_F(ClassicDos, ALoopOfMouseStatesMovesTimeOn) {
    union REGS r;
    r.x.ax = 0;
    int86(0x33, &r, &r);
    EXPECT_EQ(r.x.ax, 0xFFFF);
    // 5000 calls of 50 us make 250 ms, and a tick lasts about 55 ms, so at least 4 ticks have
    // passed.
    for (int i = 0; i < 5000; ++i) {
        r.x.ax = 3;
        int86(0x33, &r, &r);
    }
    EXPECT_EQ(r.x.cx, 320);
    EXPECT_GE(machine::ticks(), 4u);  // 50 us each, then idle polls
}

TEST_F(ClassicDos, RenamedNamesReachTheClassicVersions) {
    // system("cls") is the internal command: the text screen is cleared.
    machine::textMemory()[0] = 0x0741;
    EXPECT_EQ(system("cls"), 0);
    EXPECT_EQ(machine::textMemory()[0], 0x0720);
    // std:: forms too.
    const clock_t before = std::clock();
    delay(10);
    EXPECT_EQ(std::clock() - before, 10000 + 50);  // the delay, and the second look
}

TEST_F(ClassicDos, ConioLineInputAndItsKin) {
    for (uint16_t key : {0x1E61, 0x0E08, 0x3062, 0x2E63, 0x1C0D}) machine::pushKey(key);  // a, Backspace, b, c, Enter
    // Byte 0 gives cgets the room for text with its closing zero, here 5. The length comes back in
    // byte 1 and the text starts at byte 2.
    char buffer[2 + 5 + 1] = {5};
    EXPECT_STREQ(cgets(buffer), "bc");
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(ungetch('q'), 'q');
    // The q still fills the one place, so the r is refused and getche below gets the q.
    EXPECT_EQ(ungetch('r'), EOF) << "one character only";
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getche(), 'q');
    for (uint16_t key : {0x1970, 0x1E77, 0x1C0D}) machine::pushKey(key);  // p, w, Enter
    EXPECT_STREQ(getpass("Password: "), "pw");
    std::string shown;
    for (int c = 0; c < 16; ++c) shown += static_cast<char>(machine::textMemory()[c] & 0xFF);
    // cgets leaves the cursor on its row, so getche's q follows "bc" at once. The prompt ends in a
    // space, and the cells after it stay blank where "pw" would have shown.
    EXPECT_EQ(shown, "bcqPassword:    ") << "echoed, but not the password";
}

}  // namespace
