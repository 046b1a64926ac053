#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"

namespace Game
{
// The toolkit's debug facility: the flag the event system copies from its own setting every frame, the
// object that marks debugging in play mode, and the last lines logged. Only the object is an instance; its
// GUI pass draws the event system's state while the flag is on, then the lines.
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
    // The box's outline at its centre's depth, in red through the engine's debug lines.
    static void DrawBounds(TessalyEngine::Bounds bounds);

    PRAVIX_MESSAGE(void, OnGUI);

    static inline bool debugEnabled = false;
    static inline pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> lines;
    static inline pravix::Ref<KiteDebugLog> instance;

private:
    static pravix::List<pravix::Ref<pravix::String>>* Lines();
    // Black, then white one unit up and left; the next line goes 17 units lower.
    static void ShadowedLine(TessalyEngine::Rect& rect, pravix::String* text);
    static pravix::String* ObjectLine(const char* caption, TessalyEngine::GameObject* object);
};
} // namespace Game
