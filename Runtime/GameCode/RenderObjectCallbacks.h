#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GameCode/BehaviourListNode.h"

// A behaviour's place among those whose script implements "OnRenderObject". The scripting module
// links it while the behaviour is registered and gives the call, so the list's keeper, the camera
// list, needs no scripting.
struct RenderObjectCallbackNode : BehaviourListNode
{
    using Callback = void (*)(RenderObjectCallbackNode& node);

    RenderObjectCallbackNode(Behaviour* behaviourOwner, Callback onRenderObject)
        : BehaviourListNode(behaviourOwner), callback(onRenderObject)
    {
    }

    Callback callback;
};

// Where behaviours join the render-object callbacks. Main thread only.
class RenderObjectCallbackRegistry
{
public:
    virtual ~RenderObjectCallbackRegistry() = default;

    // At the end of the list; a node already linked moves there.
    virtual void AddRenderObjectCallback(RenderObjectCallbackNode& node) = 0;
};

// Filled by the camera module's unit while the camera list exists; without it no behaviour hears
// "OnRenderObject".
inline void SetRenderObjectCallbackRegistry(RenderObjectCallbackRegistry* registry)
{
    ModuleServiceSlot<RenderObjectCallbackRegistry>::Set(registry);
}
inline RenderObjectCallbackRegistry* GetRenderObjectCallbackRegistry()
{
    return ModuleServiceSlot<RenderObjectCallbackRegistry>::Get();
}
