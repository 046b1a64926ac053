#include "managed/engine/GUIStyleState.h"

#include "managed/engine/InternalCalls/GUIStyleStateCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUIStyleState, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "GUIStyleState")
{
    c.Field("m_NativeRecord", &TessalyEngine::GUIStyleState::m_NativeRecord);
}

namespace TessalyEngine
{
GUIStyleState::GUIStyleState()
{
    InternalCalls::GUIStyleStateInit(this);
}

void GUIStyleState::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        InternalCalls::GUIStyleStateCleanup(this);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}
} // namespace TessalyEngine
