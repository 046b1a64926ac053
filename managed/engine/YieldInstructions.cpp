#include "managed/engine/YieldInstructions.h"

#include "managed/engine/Time.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::WaitForSeconds, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "WaitForSeconds")
{
    c.Field("seconds", &TessalyEngine::WaitForSeconds::seconds);
    c.Constructor<float>();
}
PRAVIX_DEFINE_CLASS(TessalyEngine::WaitForFixedUpdate, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "WaitForFixedUpdate")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::WaitForEndOfFrame, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "WaitForEndOfFrame")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::CustomWaitBase, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "CustomWaitBase")
{
    c.Implements<pravix::IEnumerator>();
    c.Method("MoveNext", &TessalyEngine::CustomWaitBase::MoveNext, pravix::kMethodVirtual);
    c.Method("get_Current", &TessalyEngine::CustomWaitBase::GetCurrent, pravix::kMethodVirtual);
    c.Method("Reset", &TessalyEngine::CustomWaitBase::Reset, pravix::kMethodVirtual);
    c.Method("get_keepWaiting", &TessalyEngine::CustomWaitBase::KeepWaiting, pravix::kMethodVirtual);
}
PRAVIX_DEFINE_CLASS(TessalyEngine::RealtimeWait, TessalyEngine::CustomWaitBase, "TessalyEngine.dll", "TessalyEngine",
                    "RealtimeWait")
{
    c.Field("waitUntil", &TessalyEngine::RealtimeWait::waitUntil);
    c.Constructor<float>();
    c.Method("get_keepWaiting", &TessalyEngine::RealtimeWait::KeepWaiting, pravix::kMethodVirtual);
}

namespace TessalyEngine
{
RealtimeWait::RealtimeWait(float seconds) : waitUntil(Time::GetRealtimeSinceStartup() + seconds) {}

bool RealtimeWait::KeepWaiting()
{
    return Time::GetRealtimeSinceStartup() < waitUntil;
}
} // namespace TessalyEngine
