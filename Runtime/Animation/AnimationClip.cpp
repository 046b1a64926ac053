#include "Runtime/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "Runtime/Animation/AnimationClipTransfer.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstantCheck.h"
#include "Runtime/Animation/Kinetra/HumanCurveNameTable.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/CRC32.h"

namespace
{
// The animator's class: its float curves and bindings name human curves.
constexpr int32_t kAnimatorClassID = 95;
// Keys this far before 0 do not survive compression.
constexpr float kNegativeKeyTime = -0.00001f;

bool IsHumanCurveHash(uint32_t crc)
{
    return kinetra::GetHumanCurveIndex(crc) > kinetra::kLastRootCurveIndex;
}

void Widen(std::pair<float, float>& range, float start, float stop)
{
    range.first = std::min(range.first, start);
    range.second = std::max(range.second, stop);
}

template <class Curves> void WidenByCurves(std::pair<float, float>& range, const Curves& curves)
{
    for (const auto& curve : curves)
    {
        const auto [start, stop] = curve.curve.GetRange();
        Widen(range, start, stop);
    }
}
} // namespace

ClassTypeRecord AnimationClip::s_TypeRecord;

void AnimationClip::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<AnimationClip>(&Motion::s_TypeRecord, kClassID, "AnimationClip", "", false));
}

AnimationClip::AnimationClip(MemLabel label, ObjectCreationMode creationMode) : Motion(label, creationMode) {}

AnimationClip::~AnimationClip() = default;

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AnimationClip)

bool AnimationClip::IsHumanMotion() const
{
    for (const FloatCurve& curve : m_FloatCurves)
        if (curve.classID == kAnimatorClassID &&
            IsHumanCurveHash(~UpdateCRC32(0xFFFFFFFFu, curve.attribute.data(), curve.attribute.size())))
            return true;
    if (m_MuscleClip == nullptr)
        return false;
    for (const GenericBinding& binding : m_ClipBindingConstant.genericBindings)
        if (binding.classID == kAnimatorClassID && binding.attribute > uint32_t(kinetra::kLastRootCurveIndex))
            return true;
    return false;
}

void AnimationClip::AwakeAfterLoad(AwakeMode awakeMode)
{
    (void)awakeMode;
    GetDependents().SendMessage(kOnDidModifyMotion, nullptr);
    m_CachedRange = kNoRange;
    AnimationState::OnClipChanged(*this, false);
}

void AnimationClip::CleanupBeforeDestroy()
{
    AnimationState::OnClipChanged(*this, true);
    GetDependents().SendMessage(kOnDidDeleteMotion, nullptr);
    Motion::CleanupBeforeDestroy();
}

void AnimationClip::SetName(const char* name)
{
    if (std::string_view(name != nullptr ? name : "") == std::string_view(GetName()))
        return;
    Motion::SetName(name);
    GetDependents().SendMessage(kOnDidModifyMotion, nullptr);
}

void AnimationClip::UnlinkState(AnimationState& state)
{
    m_States.erase(std::remove(m_States.begin(), m_States.end(), &state), m_States.end());
}

void AnimationClip::FireAnimatorEvents(Tessaly::Component& animator, bool reversed, float from, float to,
                                       bool (*proceed)(const Tessaly::Component&)) const
{
    if (from == to || (from < to && reversed))
        return;
    const float length = GetLength();
    const bool looping = IsLooping() && length > 0;
    const int64_t cycles = looping && to > length ? int64_t(std::floor(to / length)) + 1 : 1;
    for (int64_t cycle = 0; cycle < cycles; ++cycle)
    {
        const double offset = double(cycle) * length;
        if (from < to)
        {
            for (const AnimationEvent& event : m_Events)
            {
                const double time = offset + event.time;
                if (time > to || (proceed != nullptr && !proceed(animator)))
                    break;
                if (time > from)
                    FireAnimationEvent(event, &animator, nullptr);
            }
            continue;
        }
        for (auto event = m_Events.rbegin(); event != m_Events.rend(); ++event)
        {
            const double time = event->time - offset;
            if (time < to || (proceed != nullptr && !proceed(animator)))
                break;
            if (time < from)
                FireAnimationEvent(*event, &animator, nullptr);
            if (time <= to)
                break;
        }
    }
}

float AnimationClip::GetLength() const
{
    const kinetra::ClipMuscleConstant* constant = GetMuscleClip();
    return constant != nullptr ? constant->m_StopTime - constant->m_StartTime : 0;
}

float AnimationClip::GetAverageAngularSpeed() const
{
    const kinetra::ClipMuscleConstant* constant = GetMuscleClip();
    return constant != nullptr ? constant->m_AverageAngularSpeed : 0;
}

kinetra::math::float3 AnimationClip::GetAverageSpeed() const
{
    const kinetra::ClipMuscleConstant* constant = GetMuscleClip();
    return constant != nullptr ? constant->m_AverageSpeed : kinetra::math::float3{};
}

bool AnimationClip::IsLooping() const
{
    const kinetra::ClipMuscleConstant* constant = GetMuscleClip();
    return constant != nullptr && constant->m_LoopTime;
}

dynamic_array<int32_t> AnimationClip::GetAnimationClips() const
{
    dynamic_array<int32_t> clips(kMemDynamicArray);
    clips.push_back(GetInstanceID());
    return clips;
}

const kinetra::ClipMuscleConstant* AnimationClip::GetMuscleClip() const
{
    return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

std::pair<float, float> AnimationClip::GetRange() const
{
    if (m_CachedRange == kNoRange)
        m_CachedRange = ComputeRange();
    return m_CachedRange;
}

std::pair<float, float> AnimationClip::ComputeRange() const
{
    std::pair<float, float> range = kNoRange;
    const kinetra::ClipMuscleConstant* constant = GetMuscleClip();
    if (!m_Legacy && constant != nullptr)
        range = {constant->m_StartTime, constant->m_StopTime};
    WidenByCurves(range, m_RotationCurves);
    WidenByCurves(range, m_EulerCurves);
    WidenByCurves(range, m_PositionCurves);
    WidenByCurves(range, m_ScaleCurves);
    WidenByCurves(range, m_FloatCurves);
    // An object reference holds for one sample after its last key.
    for (const PPtrCurve& curve : m_PPtrCurves)
        if (!curve.curve.empty())
            Widen(range, curve.curve[0].time, curve.curve[curve.curve.size() - 1].time + 1 / m_SampleRate);
    if (!m_Events.empty())
        for (float time : {m_Events.front().time, m_Events.back().time})
            if (std::isfinite(time))
                Widen(range, time, time);
    return range == kNoRange ? std::pair<float, float>{0, 1} : range;
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed) const
{
    compressed.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const RotationCurve& curve = m_RotationCurves[i];
        if (!reported && curve.curve.GetKeyCount() != 0 && curve.curve.GetKey(0).time < kNegativeKeyTime)
        {
            LogString(FormatToString("Animation Clip %s contains negative time keys. This may cause your animation "
                                     "to look wrong, as negative time keys are not supported in compressed "
                                     "animation clips!",
                                     GetName())
                          .c_str());
            reported = true;
        }
        CompressedAnimationCurve::CompressQuatCurve(compressed[i], curve);
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed)
{
    m_RotationCurves.clear();
    m_RotationCurves.reserve(compressed.size());
    for (const CompressedAnimationCurve& record : compressed)
    {
        RotationCurve curve;
        if (CompressedAnimationCurve::DecompressQuatCurve(record, curve))
            m_RotationCurves.push_back(std::move(curve));
    }
}

void AnimationClip::RenameRootMotionCurves()
{
    static const char* const kRenames[][2] = {
        {"MotionT.x", "RootT.x"}, {"MotionT.y", "RootT.y"}, {"MotionT.z", "RootT.z"}, {"MotionQ.x", "RootQ.x"},
        {"MotionQ.y", "RootQ.y"}, {"MotionQ.z", "RootQ.z"}, {"MotionQ.w", "RootQ.w"}};
    for (FloatCurve& curve : m_FloatCurves)
    {
        if (curve.classID != kAnimatorClassID)
            continue;
        for (const auto& rename : kRenames)
            if (curve.attribute.size() == std::strlen(rename[0]) &&
                std::memcmp(curve.attribute.data(), rename[0], curve.attribute.size()) == 0)
            {
                curve.attribute = rename[1];
                break;
            }
    }
}

void AnimationClip::DropBrokenConstant()
{
    if (m_MuscleClip == nullptr)
        return;
    if (const char* fault = kinetra::FindClipMuscleConstantFault(*m_MuscleClip))
    {
        ErrorStringObject(
            FormatToString("Animation Clip %s has a corrupt animation constant: %s.", GetName(), fault).c_str(),
            GetInstanceID());
        m_MuscleClip = nullptr;
        m_MuscleClipSize = 0;
        m_ConstantAllocator.Release();
    }
}
