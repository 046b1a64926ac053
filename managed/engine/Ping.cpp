#include "managed/engine/Ping.h"

#include "managed/engine/InternalCalls/PingCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Ping, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Ping")
{
    using TessalyEngine::Ping;
    c.Field("m_NativeRecord", &Ping::m_NativeRecord, pravix::kFieldPrivate);
    c.Method("get_isDone", &Ping::GetIsDone);
    c.Method("DestroyPing", &Ping::DestroyPing);
}

namespace TessalyEngine
{
Ping::Ping(pravix::String* address)
{
    InternalCalls::PingConstruct(this, address);
}

bool Ping::GetIsDone()
{
    return InternalCalls::PingGetIsDone(this);
}

void Ping::DestroyPing()
{
    InternalCalls::PingDestroyPing(this);
}

void Ping::Finalize()
{
    try
    {
        DestroyPing();
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}
} // namespace TessalyEngine
