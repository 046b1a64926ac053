#include "Runtime/Animation/Director/Playable.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Animation/Director/FrameData.h"
#include "Runtime/Animation/Director/PlayablePools.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

Playable::Playable(PlayablePools& pools, PlayableKind kind)
    : m_Pools(&pools), m_Ports(pools.ports.Take(0)), m_Kind(kind)
{
    m_Ports->m_Outputs.push_back(PlayablePort{});
}

namespace
{
// A callback may take fewer parameters than it is offered; one that wants more is not called, as no
// value could fill them. A raised exception is logged, and the walk goes on.
void Call(ManagedInvocation& call)
{
    call.ClampArgumentCount();
    ManagedObjectPtr exception = nullptr;
    call.InvokeIfArgumentsMatch(&exception);
}
} // namespace

Playable::Playable(PlayablePools& pools, PlayableKind kind, ManagedClassHandle klass, ManagedObjectPtr instance)
    : Playable(pools, kind)
{
    if (instance == nullptr && klass != nullptr)
        instance = ManagedObjectNew(klass);
    if (instance == nullptr)
        return;
    m_ManagedInstance = instance;
    m_GCHandle = ManagedGCHandleNew(instance);
    m_CallbackIndex = pools.callbacks.Resolve(ManagedObjectGetClass(instance));
}

Playable::~Playable()
{
    // Released nodes have let their counterpart go already; this is for nodes deleted directly.
    ManagedGCHandleFree(m_GCHandle);
    m_Pools->ports.Return(m_Ports);
    if (m_HandleRecord != nullptr)
        m_Pools->handles.Return(m_HandleRecord);
}

PlayableHandle Playable::GetHandle()
{
    if (m_HandleRecord == nullptr)
        m_HandleRecord = m_Pools->handles.Take(this);
    return {m_HandleRecord, m_HandleRecord->version};
}

const PlayableCallbacks* Playable::GetCallbacks() const
{
    return m_Pools->callbacks.Get(m_CallbackIndex);
}

void Playable::PrepareFrame(const FrameData& frame, Playable*)
{
    const PlayableCallbacks* callbacks = GetCallbacks();
    if (callbacks == nullptr || !callbacks->methods[kPlayableCallbackPrepareFrame])
        return;
    ManagedFrameData value = ManagedFrameData::From(frame);
    ManagedInvocation call(m_ManagedInstance, callbacks->methods[kPlayableCallbackPrepareFrame]);
    call.AddStruct(&value);
    Call(call);
}

void Playable::ProcessFrame(const FrameData& frame, DirectorGraphPlayer*, int32_t)
{
    if (m_CallbackIndex == kPlayableCallbacksUnresolved && m_ManagedInstance != nullptr)
        m_CallbackIndex = m_Pools->callbacks.Resolve(ManagedObjectGetClass(m_ManagedInstance));
    const PlayableCallbacks* callbacks = GetCallbacks();
    if (callbacks == nullptr || !callbacks->methods[kPlayableCallbackProcessFrame])
        return;
    ManagedFrameData value = ManagedFrameData::From(frame);
    ManagedInvocation call(m_ManagedInstance, callbacks->methods[kPlayableCallbackProcessFrame]);
    call.AddStruct(&value);
    call.AddObject(frame.playerData);
    Call(call);
}

void Playable::SetTime(double time)
{
    const PlayableCallbacks* callbacks = GetCallbacks();
    if (callbacks != nullptr && callbacks->methods[kPlayableCallbackOnSetTime])
    {
        ManagedInvocation call(m_ManagedInstance, callbacks->methods[kPlayableCallbackOnSetTime]);
        call.AddFloat(static_cast<float>(time));
        Call(call);
    }
    for (int i = 0; i < GetInputCount(); ++i)
        if (Playable* input = GetInput(i).m_Node)
            input->SetTime(time);
}

void Playable::SetPlayState(PlayState state)
{
    m_PlayState = state;
    const PlayableCallbacks* callbacks = GetCallbacks();
    if (callbacks != nullptr && callbacks->methods[kPlayableCallbackOnSetPlayState])
    {
        ManagedInvocation call(m_ManagedInstance, callbacks->methods[kPlayableCallbackOnSetPlayState]);
        call.AddEnum(state);
        Call(call);
    }
    for (int i = 0; i < GetInputCount(); ++i)
        if (Playable* input = GetInput(i).m_Node)
            input->SetPlayState(state);
}

ManagedClassHandle Playable::GetManagedClass() const
{
    if (m_ManagedInstance != nullptr)
        return ManagedObjectGetClass(m_ManagedInstance);
    return GetEngineManagedTypeTable().playable;
}

ManagedObjectPtr Playable::CastTo(ManagedClassHandle klass, PlayableHandle handle)
{
    if (!handle.IsValid() || klass == nullptr || !handle.record->node->IsInstanceOfClass(klass))
        return nullptr;
    if (ManagedClassIsValueType(klass))
    {
        dynamic_array<uint8_t> value(kMemTempAlloc);
        value.resize_fill(std::max<size_t>(ManagedClassArrayElementSize(klass), sizeof(handle)), 0);
        std::memcpy(value.data(), &handle.record, sizeof(handle.record));
        std::memcpy(value.data() + sizeof(handle.record), &handle.version, sizeof(handle.version));
        return ManagedValueBox(klass, value.data());
    }
    ManagedObjectPtr object = ManagedObjectNew(klass);
    ManagedInvocation call(object, FindManagedMethod(klass, "SetHandle", 1));
    if (call.method)
    {
        call.AddStruct(&handle);
        ManagedObjectPtr exception = nullptr;
        call.Invoke(&exception);
    }
    return object;
}

void Playable::ReleaseResources()
{
    const PlayableCallbacks* callbacks = GetCallbacks();
    if (callbacks != nullptr && callbacks->methods[kPlayableCallbackOnDestroy])
    {
        ManagedInvocation call(m_ManagedInstance, callbacks->methods[kPlayableCallbackOnDestroy]);
        Call(call);
    }
    ManagedGCHandleFree(m_GCHandle);
    m_GCHandle = kInvalidManagedGCHandle;
    m_ManagedInstance = nullptr;
}

bool Playable::SetInputConnection(Playable* node, int index)
{
    dynamic_array<PlayablePort>& inputs = m_Ports->m_Inputs;
    if (index == -1)
    {
        if (inputs.size() + 1 >= inputs.capacity())
            m_Ports = m_Pools->ports.Grow(m_Ports);
        m_Ports->m_Inputs.push_back(PlayablePort{1.0f, node});
        return true;
    }
    if (index < 0 || index >= GetInputCount())
        return false;
    // The old source would otherwise keep pointing here after the input forgets it.
    if (inputs[index].m_Node != nullptr && inputs[index].m_Node != node)
        ClearFirstOutput(inputs[index].m_Node);
    inputs[index].m_Node = node;
    return true;
}

bool Playable::SetOutputConnection(Playable* node, int index)
{
    if (index == -1)
        index = 0;
    if (index < 0 || index >= GetOutputCount())
    {
        ErrorString("attempting to explicitely set an output connection to a non-existing port");
        return false;
    }
    PlayablePort& output = m_Ports->m_Outputs[index];
    if (node != nullptr && output.m_Node != nullptr)
    {
        ErrorString(FormatToString("Cannot connect output %d, it is already connected, the tree topology will be "
                                   "invalid. Disconnect it first",
                                   index)
                        .c_str());
        return false;
    }
    output.m_Node = node;
    return true;
}

void Playable::SetInputWeight(int index, float weight)
{
    if (weight < 0 || index < 0 || index >= GetInputCount())
        return;
    m_Ports->m_Inputs[index].m_Weight = weight;
}

float Playable::GetInputWeight(int index) const
{
    if (index < 0 || index >= GetInputCount())
        return -1;
    return m_Ports->m_Inputs[index].m_Weight;
}

bool Playable::Feeds(const Playable* node) const
{
    for (int i = 0; i < GetOutputCount(); ++i)
    {
        const Playable* output = GetOutput(i).m_Node;
        if (output != nullptr && (output == node || output->Feeds(node)))
            return true;
    }
    return false;
}

void Playable::ClearFirstOutput(Playable* node)
{
    if (node->GetOutputCount() > 0)
        node->m_Ports->m_Outputs[0].m_Node = nullptr;
}

bool Playable::Connect(Playable* source, Playable* target, int sourceOutputIndex, int targetInputIndex)
{
    if (target == nullptr)
        return true;
    if (source == nullptr)
        return target->SetInputConnection(nullptr, targetInputIndex);
    // A cycle would send traversal, time and play-state changes round it for ever.
    if (source == target || target->Feeds(source))
    {
        ErrorString("Cannot connect a playable to itself or to a playable that feeds it");
        return false;
    }
    if (!source->SetOutputConnection(target, sourceOutputIndex))
        return false;
    if (target->SetInputConnection(source, targetInputIndex))
    {
        // A graph running on the workers may have just gained managed code.
        if (!source->IsSubtreeThreadSafe())
            source->m_Pools->managedConnections.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    source->SetOutputConnection(nullptr, sourceOutputIndex);
    return false;
}

bool Playable::IsSubtreeThreadSafe() const
{
    if (!IsThreadSafe())
        return false;
    for (int i = 0; i < GetInputCount(); ++i)
        if (const Playable* input = GetInput(i).m_Node; input != nullptr && !input->IsSubtreeThreadSafe())
            return false;
    return true;
}

void Playable::Disconnect(Playable* target, int inputIndex)
{
    if (target == nullptr)
        return;
    if (inputIndex < 0 || inputIndex >= target->GetInputCount())
    {
        ErrorString(FormatToString("Attempt to disconnect invalid input (%d)", inputIndex).c_str());
        return;
    }
    PlayablePort& input = target->m_Ports->m_Inputs[inputIndex];
    if (input.m_Node != nullptr)
        ClearFirstOutput(input.m_Node);
    input.m_Node = nullptr;
}

Playable* Playable::Create(PlayablePools& pools, PlayableKind kind, ManagedClassHandle klass, ManagedObjectPtr instance)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemDirector, sizeof(Playable), alignof(Playable));
    return new (memory) Playable(pools, kind, klass, instance);
}

void Playable::Delete(Playable* node)
{
    node->~Playable();
    TESSALY_FREE(kMemDirector, node);
}

void Playable::Destroy(Playable* node)
{
    if (node == nullptr || node->IsBeingDestroyed())
        return;
    node->m_Flags |= kDestructionInProgress;
    // The node it feeds would otherwise keep an input to freed memory.
    for (int j = 0; j < node->GetOutputCount(); ++j)
        if (Playable* target = node->GetOutput(j).m_Node)
            for (int k = 0; k < target->GetInputCount(); ++k)
                if (target->GetInput(k).m_Node == node)
                    Disconnect(target, k);
    for (int i = 0; i < node->GetInputCount(); ++i)
    {
        Playable* input = node->GetInput(i).m_Node;
        if (input == nullptr)
            continue;
        Disconnect(node, i);
        Destroy(input);
    }
    node->m_Pools->destroyQueue.Enqueue(node);
    if (node->m_HandleRecord != nullptr)
        ++node->m_HandleRecord->version;
}
