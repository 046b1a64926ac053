#include "Runtime/Physics2D/Common/b2DumpPrint.h"

#include <cstdarg>
#include <cstdio>

void b2DumpPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
}
