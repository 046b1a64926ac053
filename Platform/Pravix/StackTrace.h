#pragma once
#include "Platform/Pravix/String.h"

namespace pravix
{
// The managed call stack of the calling thread, innermost frame first, one line per frame:
// "  at Type.Method () [0x00000] in file:line". The innermost frame reports the given file and line
// (where an exception was thrown) when a file is given. The innermost skipFrames frames are left out.
String* CaptureStackTrace(const char* file = nullptr, int line = 0, int skipFrames = 0);
}
