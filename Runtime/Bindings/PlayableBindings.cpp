#include "Runtime/Bindings/PlayableBindings.h"

#include <cstddef>

#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace
{
static_assert(sizeof(ManagedPlayable) == sizeof(PlayableHandle) &&
              offsetof(ManagedPlayable, m_Version) == offsetof(PlayableHandle, version));

PlayableHandle HandleOf(const ManagedPlayable* managed)
{
    return {reinterpret_cast<PlayableHandleRecord*>(managed->m_Handle), static_cast<uint32_t>(managed->m_Version)};
}

void Store(ManagedPlayable* managed, const PlayableHandle& handle)
{
    managed->m_Handle = reinterpret_cast<intptr_t>(handle.record);
    managed->m_Version = static_cast<int32_t>(handle.version);
}

// The handle's node, after its checks have raised for a default, null or stale handle.
Playable& NodeOf(const ManagedPlayable* managed)
{
    const PlayableHandle handle = HandleOf(managed);
    CheckPlayableHandle(handle);
    return *handle.record->node;
}

bool Refuses(const Playable& node, PlayableLockBits bit, const char* message)
{
    if ((node.GetLockBits() & bit) == 0)
        return false;
    ErrorString(message);
    return true;
}

constexpr const char* kInputsLocked = "Cannot change inputs on playables where canChangeInputs is false.";

void PortSource(Playable* source, ManagedPlayable* out)
{
    Store(out, source != nullptr ? source->GetHandle() : PlayableHandle::Null());
}
} // namespace

bool PlayableIsValidInternal(ManagedPlayable* handle)
{
    return HandleOf(handle).IsValid();
}

int32_t PlayableGetPlayStateInternal(ManagedPlayable* handle)
{
    return NodeOf(handle).GetPlayState();
}

void PlayableSetPlayStateInternal(ManagedPlayable* handle, int32_t state)
{
    NodeOf(handle).SetPlayState(static_cast<PlayState>(state));
}

double PlayableGetTimeInternal(ManagedPlayable* handle)
{
    return NodeOf(handle).GetTime();
}

void PlayableSetTimeInternal(ManagedPlayable* handle, double time)
{
    NodeOf(handle).SetTime(time);
}

double PlayableGetDurationInternal(ManagedPlayable* handle)
{
    return NodeOf(handle).GetDuration();
}

void PlayableSetDurationInternal(ManagedPlayable* handle, double duration)
{
    NodeOf(handle).SetDuration(duration);
}

int32_t PlayableGetInputCountInternal(ManagedPlayable* handle)
{
    return NodeOf(handle).GetInputCount();
}

int32_t PlayableGetOutputCountInternal(ManagedPlayable* handle)
{
    return NodeOf(handle).GetOutputCount();
}

void PlayableGetInputInternal(ManagedPlayable* handle, int32_t index, ManagedPlayable* input)
{
    Playable& node = NodeOf(handle);
    PortSource(index >= 0 && index < node.GetInputCount() ? node.GetInput(index).m_Node : nullptr, input);
}

void PlayableGetOutputInternal(ManagedPlayable* handle, int32_t index, ManagedPlayable* output)
{
    Playable& node = NodeOf(handle);
    PortSource(index >= 0 && index < node.GetOutputCount() ? node.GetOutput(index).m_Node : nullptr, output);
}

void PlayableSetInputWeightFromIndexInternal(ManagedPlayable* handle, int32_t index, float weight)
{
    Playable& node = NodeOf(handle);
    if (Refuses(node, kCannotSetWeights, "Cannot change weights on playables where canSetWeights is false."))
        return;
    // The node's own setter refuses what the comparison below lets through: NaN is stored.
    if (!(weight < 0) && static_cast<uint32_t>(index) < static_cast<uint32_t>(node.GetInputCount()))
        node.SetInputWeight(index, weight);
}

float PlayableGetInputWeightInternal(ManagedPlayable* handle, int32_t index)
{
    Playable& node = NodeOf(handle);
    return index >= 0 && index < node.GetInputCount() ? node.GetInputWeight(index) : 0.0f;
}

pravix::Object* PlayablesCastToInternal(pravix::Object* type, intptr_t node, int32_t version)
{
    auto* record = ManagedCheckNotNull(reinterpret_cast<PlayableHandleRecord*>(node));
    if (record->version != static_cast<uint32_t>(version))
        return nullptr;
    Playable* playable = ManagedCheckNotNull(record->node);
    ManagedClassHandle klass = ManagedClassFromSystemType(type);
    if (!playable->IsInstanceOfClass(klass))
        RaiseManagedInvalidCastException("Invalid cast between unrelated Playable types");
    const PlayableHandle handle = playable->GetHandle();
    if (ManagedClassIsValueType(klass))
    {
        ManagedObjectPtr boxed = ManagedValueBox(klass, &handle);
        return static_cast<pravix::Object*>(boxed);
    }
    ManagedObjectPtr object = ManagedObjectNew(klass);
    ManagedInvocation call(object, FindManagedMethod(klass, "SetHandle", 2));
    call.AddInt(static_cast<int32_t>(handle.version));
    call.AddPointer(handle.record);
    ManagedObjectPtr exception = nullptr;
    call.Invoke(&exception);
    return static_cast<pravix::Object*>(object);
}

void PlayablesInternalDestroy(ManagedPlayable* handle)
{
    Playable& node = NodeOf(handle);
    if (Refuses(node, kCannotDestroy, "Cannot destroy playables where canDestroy is false."))
        return;
    // The director moves the node's version on: no earlier handle matches it any more.
    Playable::Destroy(&node);
}

bool PlayablesConnectInternal(ManagedPlayable* source, ManagedPlayable* target, int32_t sourceOutputPort,
                              int32_t targetInputPort)
{
    Playable& node = NodeOf(target);
    const PlayableHandle from = HandleOf(source);
    CheckPlayableArgument(from, true);
    if (Refuses(node, kCannotChangeInputs, kInputsLocked))
        return false;
    return Playable::Connect(from.IsValid() ? from.record->node : nullptr, &node, sourceOutputPort, targetInputPort);
}

void PlayablesDisconnectInternal(ManagedPlayable* target, int32_t inputPort)
{
    Playable& node = NodeOf(target);
    if (Refuses(node, kCannotChangeInputs, kInputsLocked))
        return;
    Playable::Disconnect(&node, inputPort);
}

void GenericMixerPlayableInternalCreate(TessalyEngine::Experimental::Director::GenericMixerPlayable* mixer)
{
    Playable* node = Playable::Create(GetDirectorManager()->GetPools(), kGenericMixerPlayableKind);
    Store(&mixer->handle, node->GetHandle());
}
