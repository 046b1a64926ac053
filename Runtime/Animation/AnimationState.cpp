#include "Runtime/Animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Animation/AnimationStateWeights.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace
{
// Fades shorter than this, and fade speeds slower than kSlowestFade, finish at once.
constexpr float kShortestFade = 0.001f;
constexpr float kSlowestFade = 0.0001f;
constexpr float kInstantFadeSpeed = 100000;
// A running fade to a target this close is the same fade.
constexpr float kSameFadeTarget = 0.0001f;
// Just above the weight below which a state takes no part.
constexpr float kFinalPoseWeight = 0.0001001f;

template <class Curve> bool IsSampled(const Curve& curve)
{
    if (curve.GetKeyCount() == 0)
        return false;
    const auto [start, stop] = curve.GetRange();
    return std::isfinite(start) && std::isfinite(stop);
}

// The slot of each sampled curve of the family, handed to store with the curve.
template <class Curves, class Store>
void AssignFamily(const AnimationBindingKeyTable& table, Curves& curves, int32_t classID, std::string_view attribute,
                  Store store)
{
    for (auto& curve : curves)
    {
        if (!IsSampled(curve.curve))
            continue;
        const int32_t slot = table.FindSlot(MakeAnimationBindingKey(BindingText(curve.path), classID, attribute));
        if (slot >= 0)
            store(size_t(slot), curve.curve);
    }
}

int Sign(float value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}
} // namespace

AnimationState::~AnimationState()
{
    SetClip(nullptr);
    if (m_ManagedHandle != kInvalidManagedGCHandle)
    {
        ManagedObjectSetNativePointer(ManagedGCHandleTarget(m_ManagedHandle), nullptr);
        ManagedGCHandleFree(m_ManagedHandle);
    }
}

ManagedObjectPtr AnimationState::GetOrCreateManagedObject()
{
    if (m_ManagedHandle != kInvalidManagedGCHandle)
        return ManagedGCHandleTarget(m_ManagedHandle);
    ManagedClassHandle klass = GetAnimationManagedTypeTable().animationState;
    if (klass == nullptr)
        return nullptr;
    ManagedObjectPtr object = ManagedObjectNew(klass);
    ManagedObjectSetNativePointer(object, this);
    m_ManagedHandle = ManagedGCHandleNew(object);
    return object;
}

void AnimationState::SetClip(AnimationClip* clip)
{
    if (m_Clip == clip)
        return;
    if (m_Clip != nullptr)
        m_Clip->UnlinkState(*this);
    m_Clip = clip;
    if (m_Clip != nullptr)
        m_Clip->LinkState(*this);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, int32_t wrapMode, bool isClone,
                          double globalTime)
{
    SetClip(clip);
    m_Flags = isClone ? uint16_t(m_Flags | kIsClone) : uint16_t(m_Flags & ~kIsClone);
    if (clip != nullptr)
    {
        std::tie(m_ClipStart, m_ClipStop) = clip->GetRange();
        m_Name = name;
        m_Flags = clip->m_Events.empty() ? uint16_t(m_Flags & ~kFireEvents) : uint16_t(m_Flags | kFireEvents);
    }
    m_FadeLength = 0;
    m_Weight = 0;
    m_WrappedTime = 0;
    m_EventIndex = -1;
    m_Time = 0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = 1;
    m_Flags = uint16_t((m_Flags & (kOwnsCurves | kFireEvents | kIsClone)) | kTimeSet);
    SetWrapMode(wrapMode);
    m_WrappedTime = WrapTime(0);
    m_Dirty = kDirtyRebind | kDirtyResort;
}

void AnimationState::InitQueuedClone(const AnimationState& source, double globalTime)
{
    Init(source.m_Name + " - Queued Clone", source.m_Clip, source.m_WrapMode, true, globalTime);
    m_ParentName = source.m_Name;
    m_Layer = source.m_Layer;
    m_Flags &= uint16_t(~kOwnsCurves);
}

AnimationState::FinalPose AnimationState::BeginFinalPoseSample()
{
    const FinalPose saved{m_Weight, m_WrappedTime};
    m_Flags |= kEnabled;
    m_Weight = kFinalPoseWeight;
    m_WrappedTime = m_SavedWrappedTime;
    return saved;
}

void AnimationState::EndFinalPoseSample(const FinalPose& saved)
{
    m_Weight = saved.weight;
    m_WrappedTime = saved.wrappedTime;
    m_Flags &= uint16_t(~kEnabled);
}

void AnimationState::MarkTimeSet()
{
    m_Flags = uint16_t((m_Flags | kTimeSet) & ~kNoEventAhead);
}

void AnimationState::SetTime(double time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(time);
    MarkTimeSet();
}

void AnimationState::SetStopTime()
{
    if (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce)
        m_StopTime = m_Speed >= 0 ? m_ClipStop : m_ClipStart;
    else
        m_StopTime = m_Speed >= 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

void AnimationState::SetSpeed(float speed)
{
    const bool pausedAtEvent = HasFlag(kTimeSet) && HasFlag(kNoEventAhead);
    if (pausedAtEvent && speed != 0)
    {
        m_Speed = speed;
        m_Flags &= uint16_t(~(kTimeSet | kNoEventAhead));
        m_EventIndex += TravelsForward() ? 1 : -1;
    }
    // A turned direction meets the clip's events from the other side.
    else if (!pausedAtEvent && Sign(speed) != Sign(m_Speed))
        MarkTimeSet();
    m_Speed = speed;
    SetStopTime();
}

bool AnimationState::TravelsForward() const
{
    bool forward = m_Speed >= 0;
    const double length = double(m_ClipStop) - m_ClipStart;
    if (m_WrapMode == kWrapPingPong && length > 0 && int64_t(std::floor((m_Time - m_ClipStart) / length)) % 2 != 0)
        forward = !forward;
    return forward;
}

bool AnimationState::FireEvents(Tessaly::Component* owner, bool forward, float end, double timeAtEnd)
{
    if (m_Clip == nullptr)
        return false;
    const std::vector<AnimationEvent>& events = m_Clip->m_Events;
    const int32_t count = int32_t(events.size());
    if (HasFlag(kTimeSet) && !HasFlag(kNoEventAhead))
    {
        int32_t found = -1;
        if (forward)
        {
            for (int32_t i = 0; i < count && found < 0; ++i)
                if (events[size_t(i)].time >= m_WrappedTime)
                    found = i;
        }
        else
        {
            for (int32_t i = count - 1; i >= 0 && found < 0; --i)
                if (events[size_t(i)].time <= m_WrappedTime)
                    found = i;
        }
        if (found >= 0)
        {
            m_EventIndex = found;
            m_Flags &= uint16_t(~(kTimeSet | kNoEventAhead));
        }
        else
            m_Flags = uint16_t((m_Flags | kNoEventAhead) & ~kTimeSet);
    }
    if (m_EventIndex < 0)
        return false;
    // The wrapped time runs with the time unless a ping-pong is on its way back.
    const double alongTime = (forward == (m_Speed >= 0)) ? 1.0 : -1.0;
    while (m_EventIndex < count)
    {
        const AnimationEvent& event = events[size_t(m_EventIndex)];
        if (forward ? event.time > end : event.time < end)
            return false;
        const float speedBefore = m_Speed;
        const float wrappedBefore = m_WrappedTime;
        const bool timeSetBefore = HasFlag(kTimeSet);
        FireAnimationEvent(event, owner, this);
        if (m_Clip == nullptr)
            return true;
        if (HasFlag(kTimeSet) && !timeSetBefore)
        {
            if (Sign(m_Speed) == Sign(speedBefore) || m_WrappedTime != wrappedBefore)
                return true;
            // Reversed or stopped at the event without moving the time: the state waits there.
            m_Time = timeAtEnd - alongTime * (double(end) - event.time);
            m_WrappedTime = event.time;
            if (m_Speed != 0)
            {
                m_EventIndex += forward ? -1 : 1;
                m_Flags &= uint16_t(~(kTimeSet | kNoEventAhead));
            }
            else
                m_Flags |= kTimeSet | kNoEventAhead;
            return true;
        }
        m_EventIndex += forward ? 1 : -1;
        if (m_EventIndex < 0)
            return false;
    }
    return false;
}

void AnimationState::StartWalkAt(bool forward, bool pastEdge)
{
    const std::vector<AnimationEvent>& events = m_Clip->m_Events;
    const int32_t count = int32_t(events.size());
    if (forward)
    {
        m_EventIndex = 0;
        while (pastEdge && m_EventIndex < count && events[size_t(m_EventIndex)].time <= m_ClipStart)
            ++m_EventIndex;
    }
    else
    {
        m_EventIndex = count - 1;
        while (pastEdge && m_EventIndex >= 0 && events[size_t(m_EventIndex)].time >= m_ClipStop)
            --m_EventIndex;
    }
    m_Flags &= uint16_t(~(kTimeSet | kNoEventAhead));
}

void AnimationState::SetWrapMode(int32_t wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapTime(m_Time);
    SetStopTime();
}

void AnimationState::SetEnabled(bool enabled, double globalTime)
{
    if (enabled && !HasFlag(kEnabled))
        m_LastGlobalTime = globalTime;
    m_Flags = enabled ? uint16_t(m_Flags | kEnabled) : uint16_t(m_Flags & ~kEnabled);
}

void AnimationState::Stop()
{
    if (HasFlag(kEnabled) && HasFlag(kCleanupClone))
        m_Flags |= kDestroyPending;
    m_Flags &= uint16_t(~(kEnabled | kFading | kStopWhenFaded));
    m_Time = 0;
    m_WrappedTime = WrapTime(0);
    MarkTimeSet();
}

float AnimationState::WrapTime(double time) const
{
    if (time >= m_ClipStart && time < m_ClipStop)
        return float(time);
    const double length = double(m_ClipStop) - m_ClipStart;
    const double offset = time - m_ClipStart;
    switch (m_WrapMode)
    {
    case kWrapOnce:
    case kWrapClampForever:
        return time >= m_ClipStop ? m_ClipStop : m_ClipStart;
    case kWrapLoop:
        // A clip of one instant has nothing to loop over.
        if (length <= 0)
            return m_ClipStart;
        return float(m_ClipStart + (offset - length * std::floor(offset / length)));
    case kWrapPingPong:
        if (length <= 0)
            return m_ClipStart;
        return float(m_ClipStart +
                     (length - std::fabs(offset - 2 * length * std::floor(offset / (2 * length)) - length)));
    default:
        return float(time);
    }
}

void AnimationState::StartFade(bool stopWhenFaded, float target, float length)
{
    float speed = length > kShortestFade ? (target - m_Weight) / length : (target - m_Weight) * kInstantFadeSpeed;
    const bool sameFade = HasFlag(kFading) && std::fabs(m_FadeTarget - target) < kSameFadeTarget;
    if (sameFade && std::fabs(m_FadeSpeed) > std::fabs(speed))
        speed = m_FadeSpeed;
    m_FadeSpeed = std::fabs(speed) <= kSlowestFade ? kInstantFadeSpeed : speed;
    m_FadeTarget = target;
    m_Flags = uint16_t(m_Flags | kFading);
    m_Flags = stopWhenFaded ? uint16_t(m_Flags | kStopWhenFaded) : uint16_t(m_Flags & ~kStopWhenFaded);
    m_Flags &= uint16_t(~kAutoFadeStarted);
}

bool AnimationState::FadeStep(bool immediate, float deltaTime)
{
    m_Weight += m_FadeSpeed * deltaTime;
    const bool reached = immediate || (m_FadeSpeed > 0 ? m_Weight > m_FadeTarget : m_Weight < m_FadeTarget);
    if (!reached)
        return false;
    m_Weight = m_FadeTarget;
    m_Flags &= uint16_t(~(kFading | kAutoFadeStarted));
    if (!HasFlag(kStopWhenFaded))
        return false;
    m_SavedWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::UpdateFading(float deltaTime)
{
    if ((m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce) && !HasFlag(kAutoFadeStarted))
    {
        const double overshoot =
            m_Speed >= 0 ? m_Time - (double(m_StopTime) - m_FadeLength) : (double(m_StopTime) + m_FadeLength) - m_Time;
        if (overshoot > 0)
        {
            StartFade(true, 0, m_FadeLength);
            m_Flags |= kAutoFadeStarted;
            if (FadeStep(m_FadeLength == 0, float(overshoot)))
                return true;
        }
    }
    return HasFlag(kFading) && FadeStep(false, deltaTime);
}

bool AnimationState::UpdateTime(double globalTime, Tessaly::Component* owner)
{
    if (!HasFlag(kEnabled))
        return false;
    const float deltaTime = float(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float step = deltaTime * m_Speed;
    if (step == 0)
        return UpdateFading(deltaTime);

    const double timeBefore = m_Time;
    const float wrappedBefore = m_WrappedTime;
    m_Time += step;
    const float candidate = m_WrappedTime + step;
    const bool events = HasFlag(kFireEvents) && m_Clip != nullptr;
    const bool forward = m_Speed >= 0;
    float wrapped = candidate;
    switch (m_WrapMode)
    {
    case kWrapDefault:
        if (events)
            FireEvents(owner, forward, candidate, m_Time);
        break;
    case kWrapOnce:
    case kWrapClampForever:
        wrapped = float(std::clamp(m_Time, double(m_ClipStart), double(m_ClipStop)));
        if (events)
            FireEvents(owner, forward, float(m_Time), m_Time);
        break;
    case kWrapLoop:
        if (candidate < m_ClipStart || candidate >= m_ClipStop)
            wrapped = WrapTime(m_Time);
        if (events && candidate >= m_ClipStop)
        {
            if (!FireEvents(owner, true, m_ClipStop, m_Time - (candidate - m_ClipStop)))
            {
                StartWalkAt(true, false);
                FireEvents(owner, true, wrapped, m_Time);
            }
        }
        else if (events && candidate < m_ClipStart)
        {
            if (!FireEvents(owner, false, m_ClipStart, m_Time + (m_ClipStart - candidate)))
            {
                StartWalkAt(false, false);
                FireEvents(owner, false, wrapped, m_Time);
            }
        }
        else if (events)
            FireEvents(owner, forward, candidate, m_Time);
        break;
    case kWrapPingPong:
    {
        wrapped = WrapTime(m_Time);
        if (!events)
            break;
        const double length = double(m_ClipStop) - m_ClipStart;
        const auto pass = [&](double time)
        { return length > 0 ? int64_t(std::floor((time - m_ClipStart) / length)) : 0; };
        const int64_t passBefore = pass(timeBefore);
        const int64_t passAfter = pass(m_Time);
        if (passBefore == passAfter)
        {
            FireEvents(owner, forward != (passAfter % 2 != 0), wrapped, m_Time);
            break;
        }
        const bool upBefore = forward != (passBefore % 2 != 0);
        const float turn = upBefore ? m_ClipStop : m_ClipStart;
        const double turnTime = m_ClipStart + double(forward ? passAfter : passBefore) * length;
        if (!FireEvents(owner, upBefore, turn, turnTime))
        {
            StartWalkAt(!upBefore, true);
            FireEvents(owner, !upBefore, wrapped, m_Time);
        }
        break;
    }
    default:
        ErrorString("Unknown wrapMode");
        break;
    }
    // A handler that moved the state keeps where it put it.
    if (m_WrappedTime == wrappedBefore)
        m_WrappedTime = wrapped;
    return UpdateFading(deltaTime);
}

void AnimationState::AssignCurves(const AnimationBindingKeyTable& table)
{
    m_Curves.assign(table.GetKeyCount(), AnimationStateCurve{});
    m_DrivenSlots.clear();
    m_Flags |= kOwnsCurves;
    if (m_Clip == nullptr)
        return;
    AnimationClip& clip = *m_Clip;
    const auto rotation = [this](size_t slot, AnimationCurveQuat& curve) { m_Curves[slot].rotation = &curve; };
    const auto vector = [this](size_t slot, AnimationCurveVec3& curve) { m_Curves[slot].vector = &curve; };
    AssignFamily(table, clip.m_RotationCurves, kTransformCurveClassID, "m_LocalRotation", rotation);
    AssignFamily(table, clip.m_EulerCurves, kTransformCurveClassID, "m_LocalEuler", vector);
    AssignFamily(table, clip.m_PositionCurves, kTransformCurveClassID, "m_LocalPosition", vector);
    AssignFamily(table, clip.m_ScaleCurves, kTransformCurveClassID, "m_LocalScale", vector);
    for (FloatCurve& curve : clip.m_FloatCurves)
    {
        if (!IsSampled(curve.curve))
            continue;
        const int32_t slot = table.FindSlot(MakeAnimationBindingKey(
            BindingText(curve.path), curve.classID, BindingText(curve.attribute), curve.script.m_InstanceID));
        if (slot >= 0)
            m_Curves[slot].scalar = &curve.curve;
    }
    for (size_t slot = 0; slot < m_Curves.size(); ++slot)
    {
        const AnimationStateCurve& curve = m_Curves[slot];
        if (curve.rotation != nullptr || curve.vector != nullptr || curve.scalar != nullptr)
            m_DrivenSlots.push_back(uint32_t(slot));
    }
}

bool AnimationState::TakesPart() const
{
    return m_Clip != nullptr && HasFlag(kEnabled) && m_Weight > kMinimumBlendWeight;
}

void AnimationState::OnClipChanged(AnimationClip& clip, bool clipDestroyed)
{
    for (AnimationState* state : clip.GetStates())
    {
        if (clipDestroyed)
        {
            state->m_Clip = nullptr;
            state->m_Curves.clear();
            state->m_DrivenSlots.clear();
            state->m_Flags &= uint16_t(~kFireEvents);
        }
        else
        {
            std::tie(state->m_ClipStart, state->m_ClipStop) = clip.GetRange();
            state->m_Flags = clip.m_Events.empty() ? uint16_t(state->m_Flags & ~kFireEvents)
                                                   : uint16_t(state->m_Flags | kFireEvents);
        }
        state->m_Dirty |= kDirtyRebind;
    }
    if (clipDestroyed)
        clip.ClearStates();
}
