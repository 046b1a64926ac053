#include "managed/engine/Event.h"

#include "managed/engine/InternalCalls/EventCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Event, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Event")
{
    c.Field("m_NativeRecord", &TessalyEngine::Event::m_NativeRecord);
}

namespace TessalyEngine
{
Event::Event()
{
    InternalCalls::EventInit(this, 0);
}

void Event::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        InternalCalls::EventCleanup(this);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}
} // namespace TessalyEngine
