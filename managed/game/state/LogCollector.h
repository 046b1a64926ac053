#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/LogType.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Gathers the messages the engine logs on the main thread into one text that the report sender attaches.
// One collector lives through every scene load; a later one destroys its own object. Only the newest whole
// entries that fit kMaxLength are kept, so a long run neither grows the text without bound nor uploads all
// of it; each message is kept as its own entry and the text is joined only when it is read.
class LogCollector : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LogCollector, TessalyEngine::PravixBehaviour)
public:
    LogCollector() = default;

    static constexpr pravix::TextConstant<"LogCollector"> ObjectName{};
    // Between a message and its stack trace, and after each entry.
    static constexpr pravix::TextConstant<"\n"> LineSeparator{};
    static constexpr pravix::TextConstant<"\n\n"> EntrySeparator{};
    // The longest text kept, in characters, oldest entries dropped first; a single longer entry is kept whole.
    static constexpr int32_t kMaxLength = 64 * 1024;

    static LogCollector* Instance();
    static void Clear();
    // The kept entries joined, oldest first.
    static pravix::String* CollectedText();

    // Keeps the first collector across scene loads.
    PRAVIX_MESSAGE(void, Awake);
    // Replaces any handler registered before through the same call.
    PRAVIX_MESSAGE(void, OnEnable);
    void OnLogMessage(pravix::String* condition, pravix::String* stackTrace, TessalyEngine::LogType type);

    // The joined text while no message came since it was read, else null.
    static inline pravix::Ref<pravix::String> log;
    static inline pravix::Ref<LogCollector> instance;

private:
    static inline pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> s_Entries;
    static inline int32_t s_Length = 0;
};
} // namespace Game
