#include "managed/engine/YieldInstructions.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Time.h"

ENGINE_CLASS(WaitForSeconds, pravix::Object)
{
    c.Constructor<float>();
}
ENGINE_CLASS(WaitForFixedUpdate, pravix::Object) {}
ENGINE_CLASS(WaitForEndOfFrame, pravix::Object) {}
ENGINE_CLASS(CustomWaitBase, pravix::Object)
{
    c.Implements<pravix::IEnumerator>();
}
ENGINE_CLASS(RealtimeWait, TessalyEngine::CustomWaitBase)
{
    c.Constructor<float>();
}

namespace TessalyEngine
{
RealtimeWait::RealtimeWait(float seconds) : waitUntil(Time::GetRealtimeSinceStartup() + seconds) {}

bool RealtimeWait::KeepWaiting()
{
    return Time::GetRealtimeSinceStartup() < waitUntil;
}
} // namespace TessalyEngine
