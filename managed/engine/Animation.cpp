#include "managed/engine/Animation.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/AnimationState.h"
#include "managed/engine/InternalCalls/AnimationCalls.h"

ENGINE_CLASS(Animation, TessalyEngine::Behaviour) {}
ENGINE_CLASS_NAMED(TessalyEngine::Animation::AnimationStateEnumerator, pravix::Object, "TessalyEngine",
                   "AnimationStateEnumerator")
{
    c.DeclaringClass<TessalyEngine::Animation>();
    c.Implements<pravix::IEnumerator>();
    c.Field("m_Outer", &TessalyEngine::Animation::AnimationStateEnumerator::m_Outer, pravix::kFieldPrivate);
    c.Field("m_CurrentIndex", &TessalyEngine::Animation::AnimationStateEnumerator::m_CurrentIndex,
            pravix::kFieldPrivate);
}

namespace TessalyEngine
{
void Animation::Sample()
{
    InternalCalls::AnimationSample(this);
}

bool Animation::GetIsPlaying()
{
    return InternalCalls::AnimationGetIsPlaying(this);
}

bool Animation::IsPlaying(pravix::String* name)
{
    return InternalCalls::AnimationIsPlaying(this, name);
}

bool Animation::Play()
{
    return Play(kPlayModeStopSameLayer);
}

bool Animation::Play(PlayMode mode)
{
    return InternalCalls::AnimationPlayDefaultAnimation(this, mode);
}

bool Animation::Play(pravix::String* name)
{
    return Play(name, kPlayModeStopSameLayer);
}

bool Animation::Play(pravix::String* name, PlayMode mode)
{
    return InternalCalls::AnimationPlay(this, name, mode);
}

AnimationState* Animation::StateByName(pravix::String* name)
{
    return GetState(name);
}

AnimationState* Animation::GetState(pravix::String* name)
{
    return pravix::Cast<AnimationState>(InternalCalls::AnimationGetState(this, name));
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    return pravix::Cast<AnimationState>(InternalCalls::AnimationGetStateAtIndex(this, index));
}

int32_t Animation::GetStateCount()
{
    return InternalCalls::AnimationGetStateCount(this);
}

Animation::AnimationStateEnumerator* Animation::GetEnumerator()
{
    return pravix::NewObject<AnimationStateEnumerator>(this);
}

bool Animation::AnimationStateEnumerator::MoveNext()
{
    const int32_t count = m_Outer->GetStateCount();
    m_CurrentIndex++;
    return m_CurrentIndex < count;
}

pravix::Object* Animation::AnimationStateEnumerator::GetCurrent()
{
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}
} // namespace TessalyEngine
