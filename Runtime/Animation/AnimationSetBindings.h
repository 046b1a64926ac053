#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "Runtime/Animation/AnimationClipBindings.h"
#include "Runtime/Animation/Playables/AnimationPlayable.h"

class AnimationClip;

// Attributes of a transform binding (class 4).
enum TransformBindingAttribute : uint32_t
{
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3,
    kBindTransformEuler = 4,
};

// A class-95 float of this custom type is a curve on the animator's own parameter.
inline constexpr uint8_t kAnimatorParameterCustomType = 8;

struct TransformBindingKey
{
    uint32_t m_Path = 0;
    uint32_t m_Attribute = 0;
};

// Where one clip's curves land in the values the set lays out: an index map per value type from the
// typed value index to the clip's curve index, -1 where the clip has no curve.
struct AnimationSetClipMaps
{
    std::vector<int16_t> m_Positions;
    std::vector<int16_t> m_Quaternions;
    std::vector<int16_t> m_Eulers;
    std::vector<uint8_t> m_RotationOrders;
    std::vector<int16_t> m_Scales;
    std::vector<int16_t> m_Floats;
    std::vector<int16_t> m_Ints;
};

// The clips of a controller or a graph merged into one value layout. Transform bindings whose values
// vary between clips come first, those constant in every clip after them, with their values.
struct AnimationSetBindings
{
    std::vector<GenericBinding> m_FloatBindings;
    std::vector<GenericBinding> m_PPtrBindings;
    uint32_t m_VaryingTransformCount = 0;
    std::vector<TransformBindingKey> m_TransformBindings;
    std::vector<float> m_ConstantValues;

    // One entry per clip that has a clip constant, pointing into its maps.
    std::vector<ClipBindingEntry> m_ClipEntries;
    std::vector<AnimationSetClipMaps> m_ClipMaps;
    kinetra::ValueArrayConstant* m_ValueConstant = nullptr;
    // By the parameter index: the float index of the curve that drives it, -1 for none.
    std::vector<int32_t> m_ParameterCurves;
    bool m_HasMotionCurves = false;
    int32_t m_GravityWeightIndex = -1;
    uint32_t m_ObjectReferenceStride = 4;
};

AnimationSetBindings* BuildAnimationSetBindings(std::span<AnimationClip* const> clips,
                                                const kinetra::ValueArrayConstant* parameters,
                                                kinetra::memory::Allocator& allocator);
void ReleaseAnimationSetBindings(AnimationSetBindings* set, kinetra::memory::Allocator& allocator);
