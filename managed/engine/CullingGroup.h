#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"

namespace TessalyEngine
{
// TessalyEngine.CullingGroupEvent: one sphere's change of state, as the native culling code writes it.
struct CullingGroupEvent
{
    int32_t index;
    uint8_t previousState;
    uint8_t currentState;
};
static_assert(sizeof(CullingGroupEvent) == 8);

// TessalyEngine.CullingGroup: a disposable handle on a native culling group, forwarding its visibility
// and distance changes to onStateChanged. Dispose it on the main thread; one left to the collector is
// reported and released on the main thread later.
class CullingGroup : public pravix::Object
{
    PRAVIX_OBJECT(CullingGroup, pravix::Object)
public:
    using StateChanged = pravix::Delegate<void(CullingGroupEvent)>;

    CullingGroup() = default;

    void Dispose();
    void Finalize() override;

    // Called by the engine after culling with the group's records; a null group raises
    // NullReferenceException. A handler that unsubscribes ends the batch.
    PRAVIX_STATIC_MESSAGE(void, SendEvents, CullingGroup* group, intptr_t events, int32_t count);

    // The native record's address, zero once disposed.
    PRAVIX_FIELD(nativePtr, pravix::kFieldPublic, intptr_t) = 0;
    PRAVIX_FIELD(onStateChanged, pravix::kFieldPublic, pravix::Ref<StateChanged>);

private:
    void FinalizerFailure();
};
} // namespace TessalyEngine
