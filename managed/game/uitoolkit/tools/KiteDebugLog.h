#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The toolkit's debug facility: the flag the event system copies from its own setting every frame, the
// object that marks debugging in play mode, and the last lines logged. Only the object is an instance.
class KiteDebugLog : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteDebugLog, TessalyEngine::PravixBehaviour)
public:
    static constexpr int32_t kMaxLines = 20;
    static constexpr const char* kDebugLogObjectName = "_KiteDebugLog";
    static constexpr const char* kValueSeparator = ", ";

    KiteDebugLog() = default;

    static bool GetDebugEnabled() { return debugEnabled; }
    // In play mode, switching on makes the debug object.
    static void SetDebugEnabled(bool value);
    static void EnsureInstance();
    // Outside play mode the line goes to the engine log instead.
    static void AddLine(pravix::String* text);
    static void LogValues(pravix::Array<pravix::Ref<pravix::Object>>* values);
    // One line per line-feed-separated part, empty parts included.
    static void LogText(pravix::String* text);
    static void Clear();

    static inline bool debugEnabled = false;
    static inline pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> lines;
    static inline pravix::Ref<KiteDebugLog> instance;

private:
    static pravix::List<pravix::Ref<pravix::String>>* Lines();
};
} // namespace Game
