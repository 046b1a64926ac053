#include "Runtime/Core/Logging/StackTraceSettings.h"

#include <atomic>

#include "Runtime/Core/Logging/LogTypes.h"

namespace stacktracesettingsdetail
{
// Relaxed atomics: written on the main thread at start-up, read by any thread that reports.
constinit std::atomic<int32_t> s_Kinds[kLogTypeTableSize] = {
    kStackTraceScriptOnly, kStackTraceScriptOnly, kStackTraceScriptOnly,
    kStackTraceNone,       kStackTraceScriptOnly, kStackTraceScriptOnly,
};
constinit std::atomic<StackTraceProvider> s_Provider{nullptr};

bool IsTableIndex(int32_t logType)
{
    return logType >= 0 && logType < kLogTypeTableSize;
}
} // namespace stacktracesettingsdetail

void SetStackTraceProvider(StackTraceProvider provider)
{
    stacktracesettingsdetail::s_Provider.store(provider, std::memory_order_relaxed);
}

StackTraceProvider GetStackTraceProvider()
{
    return stacktracesettingsdetail::s_Provider.load(std::memory_order_relaxed);
}

void SetAllStackTraceKinds(StackTraceKind kind)
{
    for (std::atomic<int32_t>& entry : stacktracesettingsdetail::s_Kinds)
        entry.store(kind, std::memory_order_relaxed);
}

void SetStackTraceKind(int32_t logType, StackTraceKind kind)
{
    if (stacktracesettingsdetail::IsTableIndex(logType))
        stacktracesettingsdetail::s_Kinds[logType].store(kind, std::memory_order_relaxed);
}

StackTraceKind GetStackTraceKind(int32_t logType)
{
    if (!stacktracesettingsdetail::IsTableIndex(logType))
        return kStackTraceNone;
    return static_cast<StackTraceKind>(stacktracesettingsdetail::s_Kinds[logType].load(std::memory_order_relaxed));
}
