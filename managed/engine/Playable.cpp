#include "managed/engine/Playable.h"
#include "managed/engine/EngineClass.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/InternalCalls/PlayableCalls.h"
#include "managed/engine/InternalCalls/PlayablesCalls.h"
#include "managed/engine/ValueTypeSupport.h"

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::Experimental::Director::Playable, "TessalyEngine.Experimental.Director",
                        "Playable")
{
    using TessalyEngine::Experimental::Director::Playable;
}
ENGINE_ENUM_NAMED(TessalyEngine::Experimental::Director::PlayState, "TessalyEngine.Experimental.Director", "PlayState")
{
    c.Literal("Paused", TessalyEngine::Experimental::Director::kPlayStatePaused);
    c.Literal("Playing", TessalyEngine::Experimental::Director::kPlayStatePlaying);
}
ENGINE_CLASS_NAMED(TessalyEngine::Experimental::Director::Playables, pravix::Object,
                   "TessalyEngine.Experimental.Director", "Playables")
{
}

namespace TessalyEngine::Experimental::Director
{
namespace
{
[[noreturn]] void RaiseIndexOutOfRange(const std::string& message)
{
    pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>(pravix::Str(message.c_str())));
}
} // namespace

bool Playable::IsValidInternal(Playable& playable)
{
    return InternalCalls::PlayableIsValidInternal(&playable);
}

int32_t Playable::GetInputCountInternal(Playable& playable)
{
    return InternalCalls::PlayableGetInputCountInternal(&playable);
}

Playable Playable::GetInputInternal(Playable& playable, int32_t index)
{
    Playable input;
    InternalCalls::PlayableGetInputInternal(&playable, index, &input);
    return input;
}

void Playable::SetInputWeightFromIndexInternal(Playable& playable, int32_t index, float weight)
{
    InternalCalls::PlayableSetInputWeightFromIndexInternal(&playable, index, weight);
}

bool Playable::IsValid() const
{
    Playable copy = *this;
    return IsValidInternal(copy);
}

void Playable::Destroy() const
{
    Playable copy = *this;
    Playables::InternalDestroy(copy);
}

int32_t Playable::GetInputCount() const
{
    Playable copy = *this;
    return GetInputCountInternal(copy);
}

int32_t Playable::GetOutputCount() const
{
    Playable copy = *this;
    return InternalCalls::PlayableGetOutputCountInternal(&copy);
}

PlayState Playable::GetPlayState() const
{
    Playable copy = *this;
    return static_cast<PlayState>(InternalCalls::PlayableGetPlayStateInternal(&copy));
}

void Playable::SetPlayState(PlayState state) const
{
    Playable copy = *this;
    InternalCalls::PlayableSetPlayStateInternal(&copy, state);
}

double Playable::GetTime() const
{
    Playable copy = *this;
    return InternalCalls::PlayableGetTimeInternal(&copy);
}

void Playable::SetTime(double time) const
{
    Playable copy = *this;
    InternalCalls::PlayableSetTimeInternal(&copy, time);
}

double Playable::GetDuration() const
{
    Playable copy = *this;
    return InternalCalls::PlayableGetDurationInternal(&copy);
}

void Playable::SetDuration(double duration) const
{
    Playable copy = *this;
    InternalCalls::PlayableSetDurationInternal(&copy, duration);
}

Playable Playable::GetInput(int32_t index) const
{
    Playable copy = *this;
    return GetInputInternal(copy, index);
}

Playable Playable::GetOutput(int32_t index) const
{
    Playable copy = *this;
    Playable output;
    InternalCalls::PlayableGetOutputInternal(&copy, index, &output);
    return output;
}

pravix::Array<Playable>* Playable::GetInputs() const
{
    const int32_t count = GetInputCount();
    auto* inputs = pravix::Array<Playable>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*inputs)[i] = GetInput(i);
    return inputs;
}

void Playable::SetInputWeight(int32_t index, float weight) const
{
    CheckInputBounds(index, false);
    Playable copy = *this;
    SetInputWeightFromIndexInternal(copy, index, weight);
}

float Playable::GetInputWeight(int32_t index) const
{
    Playable copy = *this;
    return InternalCalls::PlayableGetInputWeightInternal(&copy, index);
}

bool Playable::CheckInputBounds(int32_t index, bool acceptAny) const
{
    if (index == -1 && acceptAny)
        return true;
    if (index < 0)
        RaiseIndexOutOfRange("Index must be greater than 0");
    const int32_t count = GetInputs()->Length();
    if (index < count)
        return true;
    RaiseIndexOutOfRange("Index " + std::to_string(index) + " is greater than the number of available inputs (" +
                         std::to_string(count) + ").");
}

bool Playable::Connect(Playable source, Playable target, int32_t sourceOutputPort, int32_t targetInputPort)
{
    return Playables::ConnectInternal(source, target, sourceOutputPort, targetInputPort);
}

void Playable::Disconnect(Playable target, int32_t inputPort)
{
    target.CheckInputBounds(inputPort, false);
    Playables::DisconnectInternal(target, inputPort);
}

bool Playable::EqualsObject(pravix::Object* other) const
{
    const auto* handle = static_cast<const Playable*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return handle != nullptr && SameHandle(*handle);
}

pravix::Object* Playables::CastToInternal(pravix::Object* type, intptr_t node, int32_t version)
{
    return InternalCalls::PlayablesCastToInternal(type, node, version);
}

void Playables::InternalDestroy(Playable& playable)
{
    InternalCalls::PlayablesInternalDestroy(&playable);
}

bool Playables::ConnectInternal(Playable& source, Playable& target, int32_t sourceOutputPort, int32_t targetInputPort)
{
    return InternalCalls::PlayablesConnectInternal(&source, &target, sourceOutputPort, targetInputPort);
}

void Playables::DisconnectInternal(Playable& target, int32_t inputPort)
{
    InternalCalls::PlayablesDisconnectInternal(&target, inputPort);
}
} // namespace TessalyEngine::Experimental::Director
