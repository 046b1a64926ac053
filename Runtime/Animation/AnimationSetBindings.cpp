#include "Runtime/Animation/AnimationSetBindings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <tuple>

#include "Runtime/Animation/AnimationBindingKey.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/ClipRootMotionCurves.h"
#include "Runtime/Animation/Kinetra/PredefinedIds.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

namespace
{
constexpr uint16_t kAnimatorCurveClassID = 95;
constexpr uint32_t kUnboundType = 10;

enum BindingState
{
    kConstantSoFar = 2,
    kVaries = 3,
};

bool IsTransform(const GenericBinding& binding)
{
    return binding.classID == kTransformCurveClassID;
}

bool IsRotation(uint32_t attribute)
{
    return attribute == kBindTransformRotation || attribute == kBindTransformEuler;
}

uint32_t CurveCountOf(const GenericBinding& binding)
{
    if (!IsTransform(binding))
        return 1;
    switch (binding.attribute)
    {
    case kBindTransformPosition:
    case kBindTransformScale:
    case kBindTransformEuler:
        return 3;
    case kBindTransformRotation:
        return 4;
    default:
        return 1;
    }
}

// A quaternion and an Euler rotation of one transform are one binding, whatever their custom types.
using BindingIdentity = std::tuple<uint32_t, int32_t, uint16_t, uint8_t, uint32_t, uint8_t>;
BindingIdentity IdentityOf(const GenericBinding& binding)
{
    const bool rotation = IsRotation(binding.attribute);
    return {binding.path,
            binding.script.GetInstanceID(),
            binding.classID,
            binding.isPPtrCurve,
            rotation ? uint32_t{kBindTransformRotation} : binding.attribute,
            rotation ? uint8_t{0} : binding.customType};
}

struct MergedBinding
{
    GenericBinding key;
    int state = kConstantSoFar;
    float values[4] = {};
    uint32_t type = kUnboundType;
    int32_t index = -1;
};

// Varying first; transforms first; transforms by kind then path; the others by class, reference
// flag, custom type, path, script and attribute.
bool SortsBefore(const MergedBinding* a, const MergedBinding* b)
{
    if (a->state != b->state)
        return a->state > b->state;
    const GenericBinding& x = a->key;
    const GenericBinding& y = b->key;
    if (IsTransform(x) != IsTransform(y))
        return IsTransform(x);
    if (IsTransform(x))
    {
        const uint32_t kindX = x.attribute == kBindTransformEuler ? uint32_t{kBindTransformRotation} : x.attribute;
        const uint32_t kindY = y.attribute == kBindTransformEuler ? uint32_t{kBindTransformRotation} : y.attribute;
        return std::tie(kindX, x.path) < std::tie(kindY, y.path);
    }
    const int32_t scriptX = x.script.GetInstanceID();
    const int32_t scriptY = y.script.GetInstanceID();
    return std::tie(x.classID, x.isPPtrCurve, x.customType, x.path, scriptX, x.attribute) <
           std::tie(y.classID, y.isPPtrCurve, y.customType, y.path, scriptY, y.attribute);
}

uint32_t TransformValueType(uint32_t attribute)
{
    switch (attribute)
    {
    case kBindTransformPosition:
        return kinetra::kPositionType;
    case kBindTransformRotation:
    case kBindTransformEuler:
        return kinetra::kQuaternionType;
    case kBindTransformScale:
        return kinetra::kScaleType;
    default:
        return kUnboundType;
    }
}

const kinetra::ClipMuscleConstant* UsableConstant(const AnimationClip* clip)
{
    if (clip == nullptr || clip->m_MuscleClip == nullptr || clip->m_MuscleClipSize == 0)
        return nullptr;
    return clip->m_MuscleClip;
}

uint32_t AnimatedCurveCount(const kinetra::Clip& curves)
{
    return curves.m_StreamedClip.curveCount + curves.m_DenseClip.m_CurveCount;
}

void BuildClipMaps(const AnimationClip& clip, const kinetra::ClipMuscleConstant& constant,
                   const std::map<BindingIdentity, MergedBinding>& merged, const uint32_t (&counts)[5],
                   AnimationSetClipMaps& maps, ClipBindingEntry& entry)
{
    maps.m_Positions.assign(counts[0], -1);
    maps.m_Quaternions.assign(counts[1], -1);
    maps.m_Eulers.assign(counts[1], -1);
    maps.m_RotationOrders.assign(counts[1], 0);
    maps.m_Scales.assign(counts[2], -1);
    maps.m_Floats.assign(counts[3], -1);
    maps.m_Ints.assign(counts[4], -1);
    const dynamic_array<PPtr<Object>>& references = clip.m_ClipBindingConstant.pptrCurveMapping;
    uint32_t curve = 0;
    uint32_t sampled = 0;
    for (const GenericBinding& binding : clip.m_ClipBindingConstant.genericBindings)
    {
        const MergedBinding& found = merged.at(IdentityOf(binding));
        const auto at = static_cast<int16_t>(curve);
        switch (found.type)
        {
        case kinetra::kPositionType:
            maps.m_Positions[size_t(found.index)] = at;
            break;
        case kinetra::kQuaternionType:
            if (binding.attribute == kBindTransformEuler)
            {
                maps.m_Eulers[size_t(found.index)] = at;
                maps.m_RotationOrders[size_t(found.index)] = static_cast<uint8_t>(binding.customType - 10);
            }
            else
                maps.m_Quaternions[size_t(found.index)] = at;
            break;
        case kinetra::kScaleType:
            maps.m_Scales[size_t(found.index)] = at;
            break;
        case kinetra::kFloatType:
            maps.m_Floats[size_t(found.index)] = at;
            break;
        case kinetra::kIntType:
            maps.m_Ints[size_t(found.index)] = at;
            break;
        default:
            break;
        }
        curve += CurveCountOf(binding);
        if (found.state == kVaries)
            sampled = curve;
    }
    for (int32_t index : constant.m_IndexArray)
        sampled = std::max(sampled, static_cast<uint32_t>(index + 1));
    entry.m_Clip = const_cast<AnimationClip*>(&clip);
    entry.m_CurveCount = sampled;
    kinetra::ClipValueBinding& binding = entry.m_Binding;
    binding.m_PositionIndex = maps.m_Positions.data();
    binding.m_QuaternionIndex = maps.m_Quaternions.data();
    binding.m_EulerIndex = maps.m_Eulers.data();
    binding.m_RotationOrder = maps.m_RotationOrders.data();
    binding.m_ScaleIndex = maps.m_Scales.data();
    binding.m_FloatIndex = maps.m_Floats.data();
    binding.m_IntIndex = maps.m_Ints.data();
    binding.m_ObjectReferences = reinterpret_cast<const uint8_t*>(references.data());
    binding.m_ObjectReferenceCount = static_cast<uint32_t>(references.size());
}
// The clip's bindings merged into the set's: a binding is constant while every clip holds it at one
// constant value.
void MergeClipBindings(const AnimationClip& clip, const kinetra::ClipMuscleConstant& constant,
                       std::map<BindingIdentity, MergedBinding>& merged)
{
    const kinetra::Clip* curves = constant.m_Clip.Get();
    const uint32_t animated = curves != nullptr ? AnimatedCurveCount(*curves) : 0;
    uint32_t curve = 0;
    for (const GenericBinding& binding : clip.m_ClipBindingConstant.genericBindings)
    {
        const uint32_t count = CurveCountOf(binding);
        auto [it, added] = merged.try_emplace(IdentityOf(binding));
        MergedBinding& entry = it->second;
        if (added)
            entry.key = binding;
        if (!IsTransform(binding) || curve < animated || curves == nullptr)
            entry.state = kVaries;
        else
        {
            float values[4] = {};
            const uint32_t offset = curve - animated;
            for (uint32_t i = 0; i < count && offset + i < curves->m_ConstantClip.data.size(); ++i)
                values[i] = curves->m_ConstantClip.data[offset + i];
            if (added)
                std::copy_n(values, 4, entry.values);
            else if (entry.state == kConstantSoFar && std::memcmp(values, entry.values, sizeof(values)) != 0)
                entry.state = kVaries;
        }
        curve += count;
    }
}

// The value constant lists the floats, the object references and the transforms' values, in that order.
void FillValueConstant(AnimationSetBindings& set)
{
    uint32_t at = 0;
    for (uint32_t i = 0; i < set.m_FloatBindings.size(); ++i)
        set.m_ValueConstant->m_ValueArray[at++] = {set.m_FloatBindings[i].attribute, kinetra::kFloatType, i};
    for (uint32_t i = 0; i < set.m_PPtrBindings.size(); ++i)
        set.m_ValueConstant->m_ValueArray[at++] = {set.m_PPtrBindings[i].attribute, kinetra::kIntType, i};
    uint32_t typed[3] = {};
    for (const TransformBindingKey& key : set.m_TransformBindings)
    {
        const uint32_t type = TransformValueType(key.m_Attribute);
        set.m_ValueConstant->m_ValueArray[at++] = {key.m_Path, type, typed[type - kinetra::kPositionType]++};
    }
    const int32_t gravity =
        kinetra::FindValueIndex(set.m_ValueConstant, kinetra::GetPredefinedId(kinetra::kGravityWeightIdIndex));
    if (gravity >= 0)
        set.m_GravityWeightIndex = static_cast<int32_t>(set.m_ValueConstant->m_ValueArray[gravity].m_Index);
}
} // namespace

AnimationSetBindings* BuildAnimationSetBindings(std::span<AnimationClip* const> clips,
                                                const kinetra::ValueArrayConstant* parameters,
                                                kinetra::memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(AnimationSetBindings), alignof(AnimationSetBindings));
    if (memory == nullptr)
        return nullptr;
    auto* set = new (memory) AnimationSetBindings;

    std::map<BindingIdentity, MergedBinding> merged;
    std::vector<const AnimationClip*> used;
    for (const AnimationClip* clip : clips)
    {
        const kinetra::ClipMuscleConstant* constant = UsableConstant(clip);
        if (constant == nullptr)
            continue;
        used.push_back(clip);
        set->m_HasMotionCurves = set->m_HasMotionCurves || kinetra::HasMotionCurves(*constant);
        MergeClipBindings(*clip, *constant, merged);
    }

    std::vector<MergedBinding*> sorted;
    for (auto& [identity, entry] : merged)
        sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(), SortsBefore);

    // Running typed indices: positions, rotations, scales, floats, object references.
    uint32_t counts[5] = {};
    for (MergedBinding* entry : sorted)
    {
        const GenericBinding& key = entry->key;
        if (IsTransform(key))
        {
            entry->type = TransformValueType(key.attribute);
            if (entry->type == kUnboundType)
                continue;
            entry->index = static_cast<int32_t>(counts[entry->type - kinetra::kPositionType]++);
            set->m_TransformBindings.push_back({key.path, key.attribute});
            if (entry->state == kVaries)
                set->m_VaryingTransformCount++;
            else
                set->m_ConstantValues.insert(set->m_ConstantValues.end(), entry->values,
                                             entry->values + (key.attribute == kBindTransformRotation ? 4 : 3));
        }
        else if (key.isPPtrCurve != 0)
        {
            entry->type = kinetra::kIntType;
            entry->index = static_cast<int32_t>(counts[4]++);
            set->m_PPtrBindings.push_back(key);
        }
        else if (key.classID == kAnimatorCurveClassID && key.customType == kAnimatorParameterCustomType)
            continue;
        else
        {
            entry->type = kinetra::kFloatType;
            entry->index = static_cast<int32_t>(counts[3]++);
            set->m_FloatBindings.push_back(key);
        }
    }

    set->m_ClipMaps.resize(used.size());
    set->m_ClipEntries.resize(used.size());
    for (size_t i = 0; i < used.size(); ++i)
        BuildClipMaps(*used[i], *UsableConstant(used[i]), merged, counts, set->m_ClipMaps[i], set->m_ClipEntries[i]);

    const uint32_t valueCount = static_cast<uint32_t>(set->m_FloatBindings.size() + set->m_PPtrBindings.size() +
                                                      set->m_TransformBindings.size());
    set->m_ValueConstant = kinetra::CreateValueArrayConstant(kinetra::kFloatType, valueCount, allocator);
    if (set->m_ValueConstant != nullptr)
        FillValueConstant(*set);

    if (parameters != nullptr)
    {
        set->m_ParameterCurves.assign(parameters->m_ValueArray.size(), -1);
        for (uint32_t i = 0; i < set->m_FloatBindings.size(); ++i)
        {
            const GenericBinding& key = set->m_FloatBindings[i];
            if (key.classID != kAnimatorCurveClassID)
                continue;
            const int32_t parameter = kinetra::FindValueIndex(parameters, key.attribute);
            if (parameter >= 0)
                set->m_ParameterCurves[size_t(parameter)] = static_cast<int32_t>(i);
        }
    }
    return set;
}

void ReleaseAnimationSetBindings(AnimationSetBindings* set, kinetra::memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    kinetra::DestroyValueArrayConstant(set->m_ValueConstant, allocator);
    set->~AnimationSetBindings();
    allocator.Deallocate(set);
}
