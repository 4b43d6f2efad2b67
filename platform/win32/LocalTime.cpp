/*
 * Fills a SYSTEMTIME from the real-time clock, converted to the local time zone; a null pointer is
 * ignored.
 */
#include "platform/win32/LocalTime.h"

#include <ctime>

namespace win32 {

void GetLocalTime(SYSTEMTIME* time) {
    if (!time)
        return;
    timespec now{};
    // One reading supplies both the seconds and the milliseconds, so the two belong to the same
    // moment.
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0.
    time->wYear = static_cast<WORD>(local.tm_year + 1900);
    time->wMonth = static_cast<WORD>(local.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time->wDay = static_cast<WORD>(local.tm_mday);
    time->wHour = static_cast<WORD>(local.tm_hour);
    time->wMinute = static_cast<WORD>(local.tm_min);
    // A leap second (tm_sec 60) has no place in the Windows layout.
    time->wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

} // namespace win32
