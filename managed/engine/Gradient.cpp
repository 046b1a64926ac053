#include "managed/engine/Gradient.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/ValueTypeCalls.h"

ENGINE_CLASS(Gradient, pravix::Object) {}

namespace TessalyEngine
{
Gradient::Gradient()
{
    Init();
}

void Gradient::Init()
{
    InternalCalls::GradientInit(this);
}

void Gradient::Cleanup()
{
    InternalCalls::GradientCleanup(this);
}

void Gradient::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        Cleanup();
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}
} // namespace TessalyEngine
