#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/AvatarKernels.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

class AnimationClip;
class Transform;
struct AnimationSetBindings;
struct AvatarTransformBindings;
namespace kinetra
{
struct ControllerConstant;
}

// One transform of the hierarchy with the CRC-32 of its path below the animated root ("" for the root).
struct TransformPath
{
    uint32_t m_Path = 0;
    Transform* m_Transform = nullptr;
};

// The root, then each child's subtree in child order.
void CollectTransformPaths(Transform& root, std::vector<TransformPath>& paths);

struct BoundTransformEntry
{
    uint32_t m_Kind = 0; // the binding's attribute: position, rotation, scale or Euler rotation
    Transform* m_Target = nullptr;
};

// What connects a binding set's transform values to the transforms of an animator's hierarchy, and the
// layout and defaults its evaluation output takes. A destroyed target only clears its own entries.
struct AnimatorPropertyBindings
{
    std::vector<BoundTransformEntry> m_Transforms;
    // One per float binding of the set; unbound where no field answers.
    std::vector<BoundProperty> m_Floats;
    // One per object-reference binding of the set; unbound where no field answers.
    std::vector<BoundProperty> m_PPtrs;
    int32_t m_TransformChangeMask = 0;
    kinetra::ValueArrayConstant* m_ValueConstant = nullptr;
    kinetra::ValueArray* m_DefaultValues = nullptr;
    // Set when reduction was asked for and every constant transform binding matched the scene.
    bool m_Complete = false;
    // Typed indices of the animated root's own position, rotation and scale; -1 for none.
    int32_t m_RootPosition = -1;
    int32_t m_RootRotation = -1;
    int32_t m_RootScale = -1;
    // Per layer of the controller: whether the layer's root motion counts in the blend.
    std::vector<uint8_t> m_LayerFlags;
    // Per avatar-skeleton node, where its bound values live.
    std::vector<kinetra::AvatarBindingIndex> m_SkeletonBindings;
    // Optimized animators: per exposed transform, whether a scale curve reaches its node.
    std::vector<uint8_t> m_ExposedScale;
};

// Per layer: the first layer always moves the root; the others when a clip of their state machine's
// states (any leaf of their blend trees in the layer's motion set) has motion curves. Layers carry no
// skeleton mask here, so none restricts the root bone. Clips by the controller's clip indices.
std::vector<uint8_t> ComputeLayerRootMotionFlags(const kinetra::ControllerConstant& controller,
                                                 std::span<AnimationClip* const> clips);

// Constant transform bindings after the last one that differs from the scene's value by more than
// 1e-5 in a component are dropped: the scene already holds them. Returns how many transform bindings
// to keep.
uint32_t ReduceConstantTransformBindings(const AnimationSetBindings& set, const std::vector<Transform*>& targets);

// With a human avatar, the transforms of human bones stay unbound: the human pose drives them.
AnimatorPropertyBindings* BuildAnimatorPropertyBindings(const AnimationSetBindings& set, Transform& root,
                                                        bool reduceConstants, kinetra::memory::Allocator& allocator,
                                                        const kinetra::AvatarConstant* avatar = nullptr);
// For an animator without a transform hierarchy: no transform entries; the transform values go to the
// avatar-skeleton nodes of their paths, defaulting to the avatar's reference pose, and constant curves
// after the last one that differs from the reference pose are dropped.
AnimatorPropertyBindings* BuildAnimatorPropertyBindingsOptimized(const AnimationSetBindings& set, Transform& root,
                                                                 const kinetra::AvatarConstant& avatar,
                                                                 const AvatarTransformBindings* avatarBindings,
                                                                 bool reduceConstants,
                                                                 kinetra::memory::Allocator& allocator);
void ReleaseAnimatorPropertyBindings(AnimatorPropertyBindings* bindings, kinetra::memory::Allocator& allocator);

// The transforms other than the root take the values without change messages.
void WriteTransformBindings(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values,
                            const Transform* root);
// The root's position and rotation unless skipped, its scale always; then the hierarchy's changes go out.
void WriteRootTransform(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values, Transform& root,
                        bool skipPositionAndRotation);
bool RootTransformIsAnimated(const AnimatorPropertyBindings& bindings, bool scaleOnly);
// Bound floats take their values; each target that changed hears it once per run of its entries.
void WriteFloatBindings(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values);
// The same for the object references, by the instance IDs in the values' integers.
void WritePPtrBindings(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values);
