/* A 1Ch handler counting ticks: the loop spinning on its count ends; a
 * second counts 18; with channel 0 reprogrammed to four times the rate
 * (a count of 4000h) a second counts 72.  An 08h handler,
 * chaining to the BIOS's, counts as well. */
#include <dos.h>
#include <stdio.h>

static volatile unsigned ticks;
static volatile unsigned timerInterrupts;
static void interrupt (*oldTick)(__CPPARGS);
static void interrupt (*oldTimer)(__CPPARGS);

static void interrupt tick(__CPPARGS) { ticks++; }

static void interrupt timer(__CPPARGS)
{
    timerInterrupts++;
    oldTimer();
}

static void setRate(unsigned count)
{
    outportb(0x43, 0x36);
    outportb(0x40, count & 0xFF);
    outportb(0x40, count >> 8);
}

int main(void)
{
    unsigned start, counted;

    oldTick = getvect(0x1C);
    oldTimer = getvect(0x08);
    setvect(0x1C, tick);
    setvect(0x08, timer);

    while (ticks < 18)
        ;
    printf("spun until %u ticks\n", ticks);

    start = ticks;
    delay(1000);
    counted = ticks - start;
    printf("one second: %u ticks\n", counted);

    setRate(0x4000);
    start = ticks;
    delay(1000);
    counted = ticks - start;
    setRate(0);
    printf("four times the rate: %u ticks\n", counted);

    setvect(0x08, oldTimer);
    setvect(0x1C, oldTick);
    printf("08h saw %u\n", timerInterrupts);
    return 0;
}
