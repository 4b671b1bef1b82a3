// The DOS clock and calendar of classic programs: local time that follows
// the machine's time (virtual under the runner) from a start set once.
#pragma once
#include <cstdint>
#include <ctime>

namespace classic {

// The local date and time now, with hundredths of a second.
struct LocalTime {
    int year, month, day, weekday;  // month 1-12, weekday 0 = Sunday
    int hour, minute, second, hundredths;
};
LocalTime localNow();
// Sets the date or the time of day (the other half kept).  False, with
// nothing changed, when it is no valid date or time.
bool setLocalDate(int year, int month, int day);
bool setLocalTime(int hour, int minute, int second, int hundredths);
// Seconds since 1970 (UTC) now, through the host's time zone as DOS's TZ.
time_t unixNow();

}  // namespace classic
