#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/LogType.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Gathers the messages the engine logs on the main thread into one text that the report sender attaches.
// One collector lives through every scene load; a later one destroys its own object. The text keeps only
// its newest part, so a long run neither grows it without bound nor uploads all of it.
class LogCollector : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LogCollector, TessalyEngine::PravixBehaviour)
public:
    LogCollector() = default;

    static pravix::String* ObjectName() { return pravix::Literal<"LogCollector">(); }
    // Between a message and its stack trace, and after each entry.
    static pravix::String* LineSeparator() { return pravix::Literal<"\n">(); }
    static pravix::String* EntrySeparator() { return pravix::Literal<"\n\n">(); }
    // The longest text kept, in characters; older text is dropped first.
    static constexpr int32_t kMaxLength = 64 * 1024;

    static LogCollector* Instance();
    static void Clear();

    // Keeps the first collector across scene loads.
    PRAVIX_MESSAGE(void, Awake);
    // Replaces any handler registered before through the same call.
    PRAVIX_MESSAGE(void, OnEnable);
    void OnLogMessage(pravix::String* condition, pravix::String* stackTrace, TessalyEngine::LogType type);

    static inline pravix::Ref<pravix::String> log;
    static inline pravix::Ref<LogCollector> instance;
};
} // namespace Game
