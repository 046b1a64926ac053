#include "Platform/iOS/SystemLog.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace ios
{
void LogV(const char* format, va_list args)
{
    char message[4096];
    std::vsnprintf(message, sizeof(message), format, args);

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(stderr, "%s.%03ld %s[%d:%ld] %s\n", stamp, now.tv_nsec / 1000000, program_invocation_short_name,
                 static_cast<int>(getpid()), static_cast<long>(syscall(SYS_gettid)), message);
    std::fflush(stderr);
}

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}
} // namespace ios
