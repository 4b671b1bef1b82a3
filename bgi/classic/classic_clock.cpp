// DOS time and date over the machine's time.  The clock starts at the
// host's local time when first read in the window; under the scenario
// runner at a fixed 1 January 1992, 00:00:00, so a script always shows the
// same times.  It then moves with the machine's microseconds; settime and
// setdate move its start.
#define LUMORA_NO_CLASSIC_MAIN
#define LUMORA_NO_CLASSIC_NAMES
#include "bgi/classic/classic_clock.h"

#include <cstdlib>

#include "bgi/classic/classic_poll.h"
#include "bgi/classic/dos.h"
#include "machine/timer.h"

namespace classic {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kSecondsPerDay = 86400;

// Until this is true localStart means nothing; localMicrosNow sets both on its first call.
bool started = false;
int64_t localStart = 0;  // local time at machine time 0, microseconds since 1970 read as UTC

// A variable that is set but empty counts as no script, so the clock then starts from the host's
// time.
bool virtualTime() {
    const char* script = std::getenv("LUMORA_SCRIPT");
    return script != nullptr && *script != '\0';
}

// Local broken-down time as seconds, with no time zone in between.
int64_t localSeconds(int year, int month, int day, int hour, int minute, int second) {
    // timegm carries days beyond the month's end into the next month instead of failing;
    // setLocalDate relies on that to find days that don't exist.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<int64_t>(timegm(&tm));
}

int64_t localMicrosNow() {
    if (!started) {
        started = true;
        if (virtualTime()) {
            // Machine time already elapsed is not subtracted here: midnight is machine time 0,
            // whenever the program first asks. A first read 5 s into the run gives 00:00:05.
            localStart = localSeconds(1992, 1, 1, 0, 0, 0) * kMicrosPerSecond;
        } else {
            const time_t now = std::time(nullptr);
            std::tm tm{};
            localtime_r(&now, &tm);
            // The host's wall-clock fields are encoded as if they were UTC, so later arithmetic on
            // days and hours needs no time zone. Subtracting the machine time so far makes this
            // first read give the host's time; later changes to the host's clock are not followed.
            localStart = static_cast<int64_t>(timegm(&tm)) * kMicrosPerSecond -
                         static_cast<int64_t>(machine::microseconds());
        }
    }
    return localStart + static_cast<int64_t>(machine::microseconds());
}

void setLocalMicros(int64_t micros) {
    // Called for its side effect: without it a program that sets the clock before reading it would
    // have its setting overwritten by the first read.
    localMicrosNow();
    localStart = micros - static_cast<int64_t>(machine::microseconds());
}

}  // namespace

// gmtime_r undoes the encoding made with timegm, so no zone shift is applied to the local fields.
// Hundredths are cut, not rounded: a remainder of 234567 microseconds gives 23.
LocalTime localNow() {
    const int64_t micros = localMicrosNow();
    const time_t seconds = static_cast<time_t>(micros / kMicrosPerSecond);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min,
                     tm.tm_sec, static_cast<int>(micros % kMicrosPerSecond / 10000)};
}

bool setLocalDate(int year, int month, int day) {
    // DOS takes 1980 to 2099; the day must exist in its month.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) return false;
    const int64_t midnight = localSeconds(year, month, day, 0, 0, 0);
    std::tm check{};
    const time_t t = static_cast<time_t>(midnight);
    gmtime_r(&t, &check);
    // A day that had to be carried over comes back with another number: 30 February 1992 turns
    // into 1 March, and 1 is not 30. The clock has not been touched yet at this point.
    if (check.tm_mday != day) return false;
    const int64_t now = localMicrosNow();
    // The time of day is kept to the microsecond: whole seconds since midnight, then the fraction
    // of the current second.
    const int64_t ofDay = (now / kMicrosPerSecond % kSecondsPerDay) * kMicrosPerSecond + now % kMicrosPerSecond;
    setLocalMicros(midnight * kMicrosPerSecond + ofDay);
    return true;
}

bool setLocalTime(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
        hundredths > 99)
        return false;
    // Integer division drops the time of day and leaves today's midnight in seconds. Setting
    // 13:30:05.25 then adds 48605 seconds and 250000 microseconds.
    const int64_t day = localMicrosNow() / kMicrosPerSecond / kSecondsPerDay * kSecondsPerDay;
    setLocalMicros((day + hour * 3600 + minute * 60 + second) * kMicrosPerSecond + hundredths * 10000);
    return true;
}

// Turns the local fields back into real UTC seconds, with -1 leaving mktime to decide whether
// daylight saving applies. The result depends on the host's time zone, even under a script where
// the local time itself is fixed. Hundredths are lost.
time_t unixNow() {
    const LocalTime l = localNow();
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace classic

extern "C" void gettime(struct time* t) {
    // The look comes before the clock is read, so machine time that passes during it is already in
    // the answer. The other calls that read the clock keep the same order.
    classic::look();
    const classic::LocalTime l = classic::localNow();
    t->ti_hour = static_cast<unsigned char>(l.hour);
    t->ti_min = static_cast<unsigned char>(l.minute);
    t->ti_sec = static_cast<unsigned char>(l.second);
    t->ti_hund = static_cast<unsigned char>(l.hundredths);
}

// A time out of range leaves the clock as it was, and the caller is not told; _dos_settime does
// the same work and reports it.
extern "C" void settime(struct time* t) { classic::setLocalTime(t->ti_hour, t->ti_min, t->ti_sec, t->ti_hund); }

extern "C" void lumora_getdate(struct date* d) {
    classic::look();
    const classic::LocalTime l = classic::localNow();
    d->da_year = l.year;
    d->da_mon = static_cast<char>(l.month);
    d->da_day = static_cast<char>(l.day);
}

extern "C" void setdate(struct date* d) { classic::setLocalDate(d->da_year, d->da_mon, d->da_day); }

extern "C" void _dos_gettime(struct dostime_t* t) {
    classic::look();
    const classic::LocalTime l = classic::localNow();
    t->hour = static_cast<unsigned char>(l.hour), t->minute = static_cast<unsigned char>(l.minute);
    t->second = static_cast<unsigned char>(l.second), t->hsecond = static_cast<unsigned char>(l.hundredths);
}

// Returns 0 when the time was set and 1 when it was refused with the clock unchanged.
extern "C" unsigned _dos_settime(struct dostime_t* t) {
    return classic::setLocalTime(t->hour, t->minute, t->second, t->hsecond) ? 0 : 1;
}

extern "C" void _dos_getdate(struct dosdate_t* d) {
    classic::look();
    const classic::LocalTime l = classic::localNow();
    d->year = static_cast<unsigned>(l.year);
    d->month = static_cast<unsigned char>(l.month), d->day = static_cast<unsigned char>(l.day);
    // Worked out from the date itself, 0 for Sunday, so it is right after a setdate too.
    d->dayofweek = static_cast<unsigned char>(l.weekday);
}

extern "C" unsigned _dos_setdate(struct dosdate_t* d) {
    return classic::setLocalDate(static_cast<int>(d->year), d->month, d->day) ? 0 : 1;
}

// Converts the fields given, not the current clock, as local time in the host's zone. ti_hund is
// ignored, and mktime's -1 for a time it can't represent is passed on.
extern "C" long dostounix(struct date* d, struct time* t) {
    std::tm tm{};
    tm.tm_year = d->da_year - 1900;
    tm.tm_mon = d->da_mon - 1;
    tm.tm_mday = d->da_day;
    tm.tm_hour = t->ti_hour;
    tm.tm_min = t->ti_min;
    tm.tm_sec = t->ti_sec;
    tm.tm_isdst = -1;
    return static_cast<long>(std::mktime(&tm));
}

// The reverse of dostounix, through the same host time zone; whole seconds carry no hundredths,
// hence the 0.
extern "C" void unixtodos(long seconds, struct date* d, struct time* t) {
    const time_t s = static_cast<time_t>(seconds);
    std::tm tm{};
    localtime_r(&s, &tm);
    d->da_year = tm.tm_year + 1900;
    d->da_mon = static_cast<char>(tm.tm_mon + 1);
    d->da_day = static_cast<char>(tm.tm_mday);
    t->ti_hour = static_cast<unsigned char>(tm.tm_hour);
    t->ti_min = static_cast<unsigned char>(tm.tm_min);
    t->ti_sec = static_cast<unsigned char>(tm.tm_sec);
    t->ti_hund = 0;
}

// Follows the DOS clock, so settime and setdate move this result as well. The pointer may be null,
// as with the C library's time.
extern "C" time_t lumora_time(time_t* t) {
    classic::look();
    const time_t now = classic::unixNow();
    if (t != nullptr) *t = now;
    return now;
}

// Elapsed machine time in microseconds, not processor time used. Setting the date or time doesn't
// disturb it, since that moves only localStart.
extern "C" clock_t lumora_clock(void) {
    classic::look();
    return static_cast<clock_t>(machine::microseconds());
}
