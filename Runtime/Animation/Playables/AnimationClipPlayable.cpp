#include "Runtime/Animation/Playables/AnimationClipPlayable.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Director/FrameData.h"
#include "Runtime/Animation/Kinetra/ClipHumanPose.h"
#include "Runtime/Animation/Kinetra/ClipTime.h"
#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/RootMotion.h"
#include "Runtime/Animation/Kinetra/ValueArrayBlend.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"

using namespace kinetra;

AnimationClipPlayable::AnimationClipPlayable(PlayablePools& pools) : AnimationPlayable(pools) {}

AnimationClipPlayable::~AnimationClipPlayable()
{
    DestroyClipMemory(m_ClipMemory, m_Allocator);
}

void AnimationClipPlayable::PrepareFrame(const FrameData& frame, Playable*)
{
    if (GetPlayState() == kPlayStatePaused || frame.updateId == m_LastUpdateId)
        return;
    const double delta = frame.time - frame.previousTime;
    m_PreviousLocalTime = m_LocalTime;
    m_LocalTime += static_cast<float>(m_Speed * delta);
    m_LastUpdateId = frame.updateId;
    AdvanceStart(delta != 0);
}

void AnimationClipPlayable::AdvanceStart(bool moved)
{
    SetEvaluationFlags(kSteady);
    if (m_StartState == kStartedThisUpdate)
        m_StartState = kRunning;
    else if (m_StartState == kNotStarted && moved)
    {
        SetEvaluationFlags(kFirstUpdate);
        m_StartState = kStartedThisUpdate;
    }
}

void AnimationClipPlayable::SetTime(double time)
{
    m_PreviousLocalTime = m_LocalTime;
    m_LocalTime = static_cast<float>(time);
}

void AnimationClipPlayable::SetDuration(double)
{
    WarningString("Cannot set duration on AnimationClipPlayable, the duration is inherited from its AnimationClip");
}

ManagedClassHandle AnimationClipPlayable::GetManagedClass() const
{
    return GetAnimationManagedTypeTable().animationClipPlayable;
}

void AnimationClipPlayable::ReleaseResources()
{
    DestroyClipMemory(m_ClipMemory, m_Allocator);
    m_ClipMemory = nullptr;
    m_ClipConstant = nullptr;
    m_Binding = nullptr;
    AnimationPlayable::ReleaseResources();
}

void AnimationClipPlayable::SetClip(AnimationClip* clip)
{
    m_Clip = clip;
    Playable::SetDuration(clip != nullptr ? clip->GetLength() : 0);
}

Object* AnimationClipPlayable::GetSourceAsset() const
{
    return m_Clip;
}

void AnimationClipPlayable::GetAnimationClips(std::vector<AnimationClip*>& clips)
{
    if (m_Clip != nullptr)
        clips.push_back(m_Clip);
    AnimationPlayable::GetAnimationClips(clips);
}

void AnimationClipPlayable::AddObjectUsers(UserList& users)
{
    if (m_Clip != nullptr)
        m_Clip->AddDependent(users);
    AnimationPlayable::AddObjectUsers(users);
}

void AnimationClipPlayable::CollectAnimationEvents(std::vector<AnimationEventRecord>& events, float weight)
{
    const bool forced = (m_EvaluationFlags & (kFirstUpdate | kClampEventsToExit)) != 0;
    if (m_StartState != kNotStarted && m_Clip != nullptr && m_ClipConstant != nullptr && !m_Clip->m_Events.empty() &&
        (weight > 0 || forced))
    {
        const ClipMuscleConstant& clip = *m_ClipConstant;
        const float length = m_Clip->GetLength() == 0 ? 1 : m_Clip->GetLength();
        const float speed = m_CycleSpeed * m_EventContext.m_ContextSpeed;
        float position = 0, cycle = 0, previousPosition = 0, previousCycle = 0;
        float end = ComputeClipTime(clip.m_LoopTime, position, cycle, false, m_LocalTime / length, clip.m_StartTime,
                                    clip.m_StopTime, 0, 1);
        float start = ComputeClipTime(clip.m_LoopTime, previousPosition, previousCycle, false,
                                      m_PreviousLocalTime / length, clip.m_StartTime, clip.m_StopTime, 0, 1);
        // A range across the loop keeps going past the end (or the start) by the cycles between.
        if (cycle > previousCycle && speed > 0)
            end += length * (cycle - previousCycle);
        else if (cycle < previousCycle && speed < 0)
            end -= length * (previousCycle - cycle);
        if ((m_EvaluationFlags & kFirstUpdate) != 0)
            start -= speed < 0 ? -1e-6f : 1e-6f;

        AnimationEventRecord record = m_EventContext;
        record.m_Clip = m_Clip;
        record.m_EndTime = end;
        record.m_StartTime = start;
        record.m_ClipInstanceID = m_Clip->GetInstanceID();
        record.m_Weight = weight;
        record.m_Speed = speed;
        events.push_back(record);
    }
    AnimationPlayable::CollectAnimationEvents(events, weight);
}

void AnimationClipPlayable::SetEvaluationConstant(const EvaluationConstant& constant)
{
    const ClipMuscleConstant* clipConstant = m_Clip != nullptr ? m_Clip->GetMuscleClip() : nullptr;
    if ((m_Clip == nullptr && m_ClipMemory != nullptr) || (m_Clip != nullptr && clipConstant != m_ClipConstant))
        ClearBindings();
    if (!m_Bound && m_Clip != nullptr && clipConstant != nullptr && !clipConstant->m_Clip.IsNull())
        for (uint32_t i = 0; i < constant.m_ClipBindingCount; ++i)
        {
            const ClipBindingEntry& entry = constant.m_ClipBindings[i];
            if (entry.m_Clip != m_Clip)
                continue;
            const uint64_t total = clipConstant->m_Clip->CurveCount();
            m_CurveCount = constant.m_UseEntryCurveCount ? entry.m_CurveCount : static_cast<uint32_t>(total);
            m_Binding = &entry;
            m_ClipConstant = clipConstant;
            m_ClipMemory = CreateClipMemory(*clipConstant->m_Clip, m_CurveCount, m_Allocator);
            break;
        }
    m_Bound = true;
}

namespace
{
struct Temporaries
{
    memory::KinetraAllocator allocator{kMemTempAlloc};
    ClipOutput* current = nullptr;
    ClipOutput* previous = nullptr;
    ValueArray* start = nullptr;
    ValueArray* stop = nullptr;
    ValueArray* reference = nullptr;
    ~Temporaries()
    {
        DestroyClipOutput(current, allocator);
        DestroyClipOutput(previous, allocator);
        for (ValueArray* values : {start, stop, reference})
            DestroyValueArray(values, allocator);
    }
};

// The root-motion bone's values expressed below the motion's placement, and with loop blend its start
// and stop values below the start and stop placements.
void RerootMotion(const EvaluationConstant& constant, const MotionOutput& motion, ValueArray& values, bool loopBlend,
                  Temporaries& temporaries)
{
    const AvatarConstant& avatar = *constant.m_Avatar;
    const skeleton::Skeleton* chain = avatar.m_RootChainSkeleton.Get();
    if (chain == nullptr || constant.m_SkeletonBindings == nullptr)
        return;
    skeleton::SkeletonPose* local = skeleton::CreateSkeletonPose(*chain, temporaries.allocator);
    skeleton::SkeletonPose* global = skeleton::CreateSkeletonPose(*chain, temporaries.allocator);
    RerootRootChain(avatar, constant.m_SkeletonBindings, motion.m_MotionX, values, *local, *global);
    if (loopBlend && temporaries.start != nullptr && temporaries.stop != nullptr)
    {
        RerootRootChain(avatar, constant.m_SkeletonBindings, motion.m_MotionStartX, *temporaries.start, *local,
                        *global);
        RerootRootChain(avatar, constant.m_SkeletonBindings, motion.m_MotionStopX, *temporaries.stop, *local, *global);
    }
    skeleton::DestroySkeletonPose(local, temporaries.allocator);
    skeleton::DestroySkeletonPose(global, temporaries.allocator);
}

float SampleAt(const ClipMuscleConstant& constant, ClipMemory& memory, ClipOutput& output, float time,
               float cycleOffset, float speed)
{
    float position = 0, cycle = 0;
    const float seconds = ComputeClipTime(constant.m_LoopTime, position, cycle, time < 0, time, constant.m_StartTime,
                                          constant.m_StopTime, cycleOffset, speed);
    SampleClip(*constant.m_Clip, memory, output, seconds);
    return position;
}

bool AvatarHasRoot(const EvaluationConstant& constant)
{
    return constant.m_Avatar != nullptr && constant.m_Avatar->m_RootBoneIndex != -1;
}
} // namespace

void AnimationClipPlayable::ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                                             EvaluationOutput& output)
{
    PoseEvalOutput& pose = *output.m_Pose;
    output.m_Flags |= m_WritesValues ? 1u : 0u;
    const bool wantMotion = constant.m_RootMotion || constant.m_Human;
    if (m_ClipConstant == nullptr || m_ClipMemory == nullptr)
    {
        // Nothing bound: what the clip does not animate is either left unwritten or taken from below.
        ClearEvaluationPose(constant, pose);
        if (!m_LeaveUnanimatedValues)
        {
            FillValueArrayMask(*pose.m_ValueMask, 1);
            const ValueArray* base = input.m_BaseValues != nullptr ? input.m_BaseValues : constant.m_DefaultValues;
            if (base != nullptr)
                ValueArrayCopy(*base, *pose.m_Values);
        }
        return;
    }

    const ClipMuscleConstant& clip = *m_ClipConstant;
    const float length = m_Clip != nullptr ? m_Clip->GetLength() : 0;
    ClipSampleInput sampleInput;
    sampleInput.m_Time = length == 0 ? 0 : m_LocalTime / length;
    sampleInput.m_PreviousTime = length == 0 ? 0 : m_PreviousLocalTime / length;
    sampleInput.m_Speed = m_CycleSpeed;
    sampleInput.m_Mirror = m_Mirror;
    sampleInput.m_CycleOffset = m_CycleOffset;
    sampleInput.m_AccumulateCycles = constant.m_AccumulateCycles;
    const float cycleOffset = clip.m_CycleOffset + m_CycleOffset;

    Temporaries temporaries;
    temporaries.current = CreateClipOutput(m_CurveCount, temporaries.allocator);
    if (wantMotion)
    {
        temporaries.previous = CreateClipOutput(m_CurveCount, temporaries.allocator);
        SampleAt(clip, *m_ClipMemory, *temporaries.previous, sampleInput.m_PreviousTime, cycleOffset, m_CycleSpeed);
    }
    const float position =
        SampleAt(clip, *m_ClipMemory, *temporaries.current, sampleInput.m_Time, cycleOffset, m_CycleSpeed);
    const float* current = temporaries.current->m_Values;
    MotionOutput* motion = pose.m_MotionOutput;
    if (wantMotion && motion != nullptr)
        EvaluateRootMotion(clip, sampleInput, temporaries.previous->m_Values, current, *motion, constant.m_Human);

    static const ValueArray kNoDefaults;
    const ValueArray* defaults =
        m_LeaveUnanimatedValues || input.m_BaseValues == nullptr ? constant.m_DefaultValues : input.m_BaseValues;
    WriteClipSampleToValues(defaults != nullptr ? *defaults : kNoDefaults, clip, current, m_Binding->m_Binding,
                            constant.m_ObjectReferenceStride, *pose.m_Values, *pose.m_ValueMask,
                            !m_LeaveUnanimatedValues);

    const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
    if ((input.m_Additive || loopBlend) && constant.m_ValueConstant != nullptr)
    {
        temporaries.start = CreateValueArray(*constant.m_ValueConstant, temporaries.allocator);
        temporaries.stop = CreateValueArray(*constant.m_ValueConstant, temporaries.allocator);
        temporaries.reference = CreateValueArray(*constant.m_ValueConstant, temporaries.allocator);
        WriteClipDeltaToValues(clip, m_Binding->m_Binding, *pose.m_ValueMask, *temporaries.start, *temporaries.stop,
                               *temporaries.reference);
    }

    if (wantMotion && motion != nullptr)
    {
        if (constant.m_Human && pose.m_HumanPose != nullptr)
        {
            ExtractClipHumanPose(clip, sampleInput, current, *motion, *pose.m_HumanPose);
            if (pose.m_SecondHumanPose != nullptr)
                human::CopyHumanPose(*pose.m_SecondHumanPose, *pose.m_HumanPose);
        }
        else if (AvatarHasRoot(constant) && input.m_Additive)
            InitMotionOutput(*motion);
        else if (AvatarHasRoot(constant))
            RerootMotion(constant, *motion, *pose.m_Values, loopBlend, temporaries);

        const int32_t gravity = constant.m_GravityWeightIndex;
        if (gravity >= 0 && static_cast<uint32_t>(gravity) < pose.m_Values->m_FloatCount &&
            pose.m_ValueMask->m_FloatValues[gravity] != 0)
            motion->m_BlendScalar = pose.m_Values->m_FloatValues[gravity];
        else if (constant.m_Human || AvatarHasRoot(constant))
            motion->m_BlendScalar = clip.m_LoopBlendPositionY ? 1.0f : 0.0f;
        else
            motion->m_BlendScalar = 1;

        if (input.m_AvatarInput == nullptr || !input.m_AvatarInput->m_LinearVelocityBlending)
        {
            motion->m_Velocity = motion->m_Velocity * motion->m_DT;
            motion->m_AngularVelocity = motion->m_AngularVelocity * motion->m_DT;
        }
    }

    if (input.m_Additive && temporaries.reference != nullptr)
        SubtractReference(*temporaries.reference, *pose.m_Values, *pose.m_ValueMask);
    if (loopBlend && temporaries.start != nullptr)
        AddWeightedDifference(*temporaries.start, *temporaries.stop, *pose.m_Values, *pose.m_ValueMask, position);
}
