#pragma once

#include "platform/win32/WinTypes.h"

namespace win32 {

// The local date and time with milliseconds, laid out as Windows lays it out.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1 = January
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* time);

} // namespace win32
