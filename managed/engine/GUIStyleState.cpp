#include "managed/engine/GUIStyleState.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/InternalCalls/GUIStyleStateCalls.h"
#include "managed/engine/Texture2D.h"

ENGINE_CLASS(GUIStyleState, pravix::Object) {}

namespace TessalyEngine
{
GUIStyleState::GUIStyleState()
{
    InternalCalls::GUIStyleStateInit(this);
}

GUIStyleState::GUIStyleState(GUIStyle* sourceStyle, intptr_t record)
    : m_NativeRecord(record), m_SourceStyle(sourceStyle)
{
}

void GUIStyleState::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        if (m_SourceStyle.Get() == nullptr)
            InternalCalls::GUIStyleStateCleanup(this);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

GUIStyleState* GUIStyleState::GetGUIStyleState(GUIStyle* sourceStyle, intptr_t record)
{
    GUIStyleState* state = pravix::NewObject<GUIStyleState>(sourceStyle, record);
    state->m_Background = pravix::As<Texture2D>(InternalCalls::GUIStyleStateGetBackgroundInternal(state));
    return state;
}

GUIStyleState* GUIStyleState::ProduceGUIStyleStateFromDeserialization(GUIStyle* sourceStyle, intptr_t record)
{
    GUIStyleState* state = pravix::NewObject<GUIStyleState>(sourceStyle, record);
    state->m_Background =
        pravix::As<Texture2D>(InternalCalls::GUIStyleStateGetBackgroundInternalFromDeserialization(state));
    return state;
}

void GUIStyleState::SetTextColor(Color color)
{
    InternalCalls::GUIStyleStateSetTextColor(this, &color);
}
} // namespace TessalyEngine
