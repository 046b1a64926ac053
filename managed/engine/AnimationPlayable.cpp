#include "managed/engine/AnimationPlayable.h"
#include "managed/engine/EngineClass.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/ValueTypeSupport.h"

namespace director = TessalyEngine::Experimental::Director;

ENGINE_VALUE_TYPE_NAMED(director::FrameData, "TessalyEngine.Experimental.Director", "FrameData") {}
ENGINE_VALUE_TYPE_NAMED(director::AnimationPlayable, "TessalyEngine.Experimental.Director", "AnimationPlayable") {}
ENGINE_CLASS_NAMED(director::AnimationPlayableOps, pravix::Object, "TessalyEngine.Experimental.Director",
                   "AnimationPlayableOps")
{
}
ENGINE_VALUE_TYPE_NAMED(director::AnimatorControllerPlayable, "TessalyEngine.Experimental.Director",
                        "AnimatorControllerPlayable")
{
}
ENGINE_CLASS_NAMED(director::CustomAnimationPlayable, pravix::Object, "TessalyEngine.Experimental.Director",
                   "CustomAnimationPlayable")
{
}

namespace TessalyEngine::Experimental::Director
{
int32_t AnimationPlayable::AddInput(Playable input) const
{
    return AnimationPlayableOps::AddInput(*this, input);
}

bool AnimationPlayable::SetInput(Playable source, int32_t index) const
{
    return AnimationPlayableOps::SetInput(*this, source, index);
}

bool AnimationPlayable::SetInputs(pravix::Array<Playable>* sources) const
{
    return AnimationPlayableOps::SetInputs(*this, sources);
}

bool AnimationPlayable::RemoveInput(int32_t index) const
{
    return AnimationPlayableOps::RemoveInput(*this, index);
}

bool AnimationPlayable::RemoveAllInputs() const
{
    return AnimationPlayableOps::RemoveAllInputs(*this);
}

bool AnimationPlayable::EqualsObject(pravix::Object* other) const
{
    const auto* value = static_cast<const AnimationPlayable*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return value != nullptr && handle.SameHandle(value->handle);
}

bool AnimatorControllerPlayable::EqualsObject(pravix::Object* other) const
{
    const auto* value =
        static_cast<const AnimatorControllerPlayable*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    return value != nullptr && handle.SameHandle(value->handle);
}

int32_t AnimationPlayableOps::AddInput(AnimationPlayable target, Playable input)
{
    if (!Playable::Connect(input, target.handle, -1, -1))
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
            pravix::Str("AddInput Failed. Either the connected playable is incompatible or this AnimationPlayable "
                        "type doesn't support adding inputs")));
    return target.GetInputCount() - 1;
}

bool AnimationPlayableOps::SetInput(AnimationPlayable target, Playable source, int32_t index)
{
    Playable self = target.handle;
    self.CheckInputBounds(index, false);
    if (self.GetInput(index).IsValid())
    {
        self.CheckInputBounds(index, false);
        Playables::DisconnectInternal(self, index);
    }
    return Playables::ConnectInternal(source, self, -1, index);
}

bool AnimationPlayableOps::SetInputs(AnimationPlayable target, pravix::Array<Playable>* sources)
{
    Playable self = target.handle;
    for (int32_t j = 0; j < self.GetInputCount(); ++j)
    {
        self.CheckInputBounds(j, false);
        Playables::DisconnectInternal(self, j);
    }
    if (sources == nullptr)
        pravix::ThrowNullReference();
    bool connected = false;
    int32_t i = 0;
    for (Playable source : *sources)
    {
        connected |= Playables::ConnectInternal(source, self, -1, i < self.GetInputCount() ? i : -1);
        self.CheckInputBounds(i, false);
        self.SetInputWeight(i, 1.0f);
        ++i;
    }
    for (; i < self.GetInputCount(); ++i)
    {
        self.CheckInputBounds(i, false);
        self.SetInputWeight(i, 0.0f);
    }
    return connected;
}

bool AnimationPlayableOps::RemoveInput(AnimationPlayable target, int32_t index)
{
    target.handle.CheckInputBounds(index, false);
    Playable::Disconnect(target.handle, index);
    return true;
}

bool AnimationPlayableOps::RemoveAllInputs(AnimationPlayable target)
{
    const int32_t count = target.GetInputCount();
    for (int32_t i = 0; i < count; ++i)
        RemoveInput(target, i);
    return true;
}

CustomAnimationPlayable::CustomAnimationPlayable()
{
    if (handle.IsValid())
        return;
    // A reflective construction has the class word already; a direct one sets it after the constructor.
    const std::string name = (GetClass() != nullptr ? GetClass() : StaticClass())->name;
    pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
        pravix::Str((name + " was not created using the Playables API. Create a " + name +
                     " through the Create method of " + name + " instead of its constructor.")
                        .c_str())));
}

void CustomAnimationPlayable::SetHandle(int32_t version, intptr_t node)
{
    handle.m_Handle = node;
    handle.m_Version = version;
}

Playable CustomAnimationPlayable::ToPlayable(CustomAnimationPlayable* playable)
{
    if (playable == nullptr)
        pravix::ThrowNullReference();
    return playable->handle;
}

AnimationPlayable CustomAnimationPlayable::ToAnimationPlayable(CustomAnimationPlayable* playable)
{
    return AnimationPlayable{ToPlayable(playable)};
}
} // namespace TessalyEngine::Experimental::Director
