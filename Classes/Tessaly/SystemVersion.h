#pragma once
#include <string>

// Which system releases the running system is at least, filled once at process entry. The shell picks
// behaviour by release the way the device build does (the touch run-loop mode, for one).
enum SystemVersionFlag
{
    kSystemVersion7_0,
    kSystemVersion8_0,
    kSystemVersion8_1,
    kSystemVersion8_2,
    kSystemVersion8_3,
    kSystemVersion9_0,
    kSystemVersion9_1,
    kSystemVersion10_0,
    kSystemVersionFlagCount,
};

// Compares dotted release texts number by number ("10.0" is above "9.1"): -1, 0 or 1.
int CompareVersionsNumerically(const std::string& a, const std::string& b);

void InitSystemVersionFlags(const std::string& systemVersion);
bool IsSystemVersionAtLeast(SystemVersionFlag flag);
