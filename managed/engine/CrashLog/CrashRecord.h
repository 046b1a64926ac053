#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine::CrashLog
{
// One kept log message and how often it came while queued. Records with equal messages and equal stack
// traces are equal; the log type and the count take no part.
class CrashRecord : public pravix::Object
{
    PRAVIX_OBJECT(CrashRecord, pravix::Object)
public:
    CrashRecord(pravix::String* message, pravix::String* stackTrace, pravix::String* logType)
        : message(message), stackTrace(stackTrace), logType(logType)
    {
    }

    bool Equals(pravix::Object* other) override;
    // (h1 × 42 + 42) × (h2 + 1) over the two texts' hashes, wrapping.
    int32_t GetHashCode() override;

    pravix::Ref<pravix::String> message;
    pravix::Ref<pravix::String> stackTrace;
    pravix::Ref<pravix::String> logType;
    int32_t occurrences = 1;
};
} // namespace TessalyEngine::CrashLog
