#include "managed/engine/Ping.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/PingCalls.h"

ENGINE_CLASS(Ping, pravix::Object) {}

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
