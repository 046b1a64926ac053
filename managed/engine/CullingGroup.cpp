#include "managed/engine/CullingGroup.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/CullingGroupCalls.h"

ENGINE_CLASS(CullingGroup, pravix::Object) {}

namespace TessalyEngine
{
void CullingGroup::Dispose()
{
    InternalCalls::CullingGroupDispose(this);
}

void CullingGroup::FinalizerFailure()
{
    InternalCalls::CullingGroupFinalizerFailure(this);
}

void CullingGroup::Finalize()
{
    // The base finaliser runs whether or not the report raised; the exception then goes on.
    try
    {
        if (nativePtr != 0)
            FinalizerFailure();
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

void CullingGroup::SendEvents(CullingGroup* group, intptr_t events, int32_t count)
{
    pravix::Ref<CullingGroup> receiver = group;
    if (receiver->onStateChanged == nullptr || count <= 0)
        return;
    const auto* records = reinterpret_cast<const CullingGroupEvent*>(events);
    for (int32_t i = 0; i < count; i++)
    {
        // Read again for each record: a handler may unsubscribe, which ends the batch quietly.
        StateChanged* handler = receiver->onStateChanged;
        if (handler == nullptr)
            return;
        handler->Invoke(records[i]);
    }
}
} // namespace TessalyEngine
