#include "Runtime/Animation/AnimatorPropertyBindings.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AvatarTransformBindings.h"
#include "Runtime/Animation/Kinetra/ClipRootMotionCurves.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr float kConstantTolerance = 1e-5f;
constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr int32_t kTransformChanged = 3;
constexpr int32_t kTransformScaleChanged = 3 | 8;
// The awake mode that tells an object its fields were animated.
constexpr AwakeMode kDidAnimateProperties = AwakeMode(16);

void CollectBelow(Transform& transform, uint32_t state, bool atRoot, std::vector<TransformPath>& paths)
{
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        uint32_t childState = state;
        if (!atRoot)
            childState = UpdateCRC32(childState, "/", 1);
        const char* name = child.GetGameObject().GetName();
        childState = UpdateCRC32(childState, name, std::strlen(name));
        paths.push_back({~childState, &child});
        CollectBelow(child, childState, false, paths);
    }
}

Transform* FindPath(const std::vector<TransformPath>& paths, uint32_t path)
{
    for (const TransformPath& entry : paths)
        if (entry.m_Path == path)
            return entry.m_Transform;
    return nullptr;
}

int32_t SkeletonNode(const kinetra::AvatarConstant* avatar, uint32_t path)
{
    return avatar != nullptr && !avatar->m_AvatarSkeleton.IsNull()
               ? kinetra::skeleton::FindSkeletonNode(*avatar->m_AvatarSkeleton, path)
               : -1;
}

void SetSkeletonBinding(std::vector<kinetra::AvatarBindingIndex>& table, int32_t node, uint32_t kind, int32_t index)
{
    kinetra::AvatarBindingIndex& entry = table[static_cast<uint32_t>(node)];
    (kind == kBindTransformPosition   ? entry.m_Position
     : kind == kBindTransformRotation ? entry.m_Rotation
                                      : entry.m_Scale) = index;
}

bool IsHumanBone(const kinetra::AvatarConstant* avatar, uint32_t path)
{
    if (avatar == nullptr || !kinetra::IsHumanAvatar(*avatar))
        return false;
    const int32_t node = SkeletonNode(avatar, path);
    const int32_t* avatarToHuman = avatar->m_AvatarToHumanIndices.Get();
    return node >= 0 && avatarToHuman != nullptr && static_cast<uint32_t>(node) < avatar->m_AvatarToHumanCount &&
           avatarToHuman[node] != -1;
}

// The current local value of a binding, as its constant values are stored.
void CurrentValues(const Transform& transform, uint32_t attribute, float (&values)[4])
{
    switch (attribute)
    {
    case kBindTransformPosition:
    {
        const Vector3f p = transform.GetLocalPosition();
        values[0] = p.x, values[1] = p.y, values[2] = p.z;
        break;
    }
    case kBindTransformScale:
    {
        const Vector3f s = transform.GetLocalScale();
        values[0] = s.x, values[1] = s.y, values[2] = s.z;
        break;
    }
    case kBindTransformRotation:
    {
        const Quaternionf q = transform.GetLocalRotation();
        values[0] = q.x, values[1] = q.y, values[2] = q.z, values[3] = q.w;
        break;
    }
    default:
    {
        const Vector3f e = QuaternionToEuler(transform.GetLocalRotation(), kOrderZXY);
        values[0] = e.x * kDegreesPerRadian, values[1] = e.y * kDegreesPerRadian, values[2] = e.z * kDegreesPerRadian;
        break;
    }
    }
}

void OnTargetEvent(void* userData, Object* object, ObjectEventKind kind)
{
    if (kind != kObjectEventDestroy)
        return;
    auto& bindings = *static_cast<AnimatorPropertyBindings*>(userData);
    for (BoundTransformEntry& entry : bindings.m_Transforms)
        if (entry.m_Target == object)
            entry.m_Target = nullptr;
    for (std::vector<BoundProperty>* entries : {&bindings.m_Floats, &bindings.m_PPtrs})
        for (BoundProperty& entry : *entries)
            if (entry.targetObject == object)
                entry = BoundProperty{};
}

void Listen(Object* target, AnimatorPropertyBindings& bindings)
{
    if (target != nullptr && !Object::HasEvent(target, &OnTargetEvent, &bindings))
        Object::AddEvent(target, &OnTargetEvent, &bindings);
}

std::vector<uint8_t> ExposedScaleFlags(const kinetra::AvatarConstant& avatar,
                                       const std::vector<kinetra::AvatarBindingIndex>& nodes,
                                       const AvatarTransformBindings& avatarBindings);
// The float and object-reference entries, each bound through the transform at its path.
void BindPropertyEntries(const AnimationSetBindings& set, const std::vector<TransformPath>& paths,
                         AnimatorPropertyBindings& bindings);

BoundProperty BindFloatCurve(const GenericBinding& binding, Transform& transform)
{
    BoundProperty bound;
    return GetAnimationPropertyBindingCache().BindFloatCurve(binding, transform, bound) < 0 ? BoundProperty{} : bound;
}

BoundProperty BindPPtrCurve(const GenericBinding& binding, Transform& transform)
{
    BoundProperty bound;
    return GetAnimationPropertyBindingCache().BindPPtrCurve(binding, transform, bound) < 0 ? BoundProperty{} : bound;
}

// Each changed target hears once per run of its entries.
template <class Write> void WriteBindings(const std::vector<BoundProperty>& entries, Write write)
{
    Object* pending = nullptr;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const BoundProperty& entry = entries[i];
        if (entry.type == kBoundPropertyUnbound || !write(entry, i))
            continue;
        if (pending != nullptr && pending != entry.targetObject)
            pending->AwakeAfterLoad(kDidAnimateProperties);
        pending = entry.targetObject;
    }
    if (pending != nullptr)
        pending->AwakeAfterLoad(kDidAnimateProperties);
}

Vector3f ToVector(const kinetra::math::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternion(const kinetra::math::float4& v)
{
    return Quaternionf{v.x, v.y, v.z, v.w};
}
} // namespace

void CollectTransformPaths(Transform& root, std::vector<TransformPath>& paths)
{
    paths.push_back({0, &root});
    CollectBelow(root, 0xFFFFFFFFu, true, paths);
}

namespace
{
// Current(i, attribute, values) fills the binding's current value and answers whether it has one.
template <class Current> uint32_t ReduceConstants(const AnimationSetBindings& set, Current current)
{
    uint32_t keep = set.m_VaryingTransformCount;
    size_t consumed = 0;
    for (uint32_t i = set.m_VaryingTransformCount; i < set.m_TransformBindings.size(); ++i)
    {
        const uint32_t attribute = set.m_TransformBindings[i].m_Attribute;
        const size_t count = attribute == kBindTransformRotation ? 4 : 3;
        const float* constants = set.m_ConstantValues.data() + consumed;
        consumed += count;
        float values[4] = {};
        if (!current(i, attribute, values))
            continue;
        for (size_t c = 0; c < count; ++c)
            if (std::fabs(values[c] - constants[c]) > kConstantTolerance)
                keep = i + 1;
    }
    return keep;
}

// A node's reference pose, as the constant values of its binding are stored.
void ReferenceValues(const kinetra::math::xform& x, uint32_t attribute, float (&values)[4])
{
    const kinetra::math::float4& v = attribute == kBindTransformPosition ? x.t
                                     : attribute == kBindTransformScale  ? x.s
                                                                         : x.q;
    values[0] = v.x, values[1] = v.y, values[2] = v.z, values[3] = v.w;
    if (attribute == kBindTransformEuler)
    {
        const Vector3f e = QuaternionToEuler(Quaternionf{x.q.x, x.q.y, x.q.z, x.q.w}, kOrderZXY);
        values[0] = e.x * kDegreesPerRadian, values[1] = e.y * kDegreesPerRadian, values[2] = e.z * kDegreesPerRadian;
    }
}
} // namespace

namespace
{
// The kept bindings that hold one value in every clip are not sampled: their constant stands in the
// defaults, so every evaluation writes it.
void WriteConstantDefaults(const AnimationSetBindings& set, uint32_t kept, kinetra::ValueArray& defaults)
{
    uint32_t typed[3] = {};
    size_t consumed = 0;
    for (uint32_t i = 0; i < kept; ++i)
    {
        const uint32_t attribute = set.m_TransformBindings[i].m_Attribute;
        const uint32_t kind = attribute == kBindTransformEuler ? uint32_t{kBindTransformRotation} : attribute;
        const uint32_t index = typed[kind - 1]++;
        if (i < set.m_VaryingTransformCount)
            continue;
        const float* c = set.m_ConstantValues.data() + consumed;
        consumed += attribute == kBindTransformRotation ? 4 : 3;
        if (kind == kBindTransformPosition)
            defaults.m_PositionValues[index] = {c[0], c[1], c[2], 0};
        else if (kind == kBindTransformScale)
            defaults.m_ScaleValues[index] = {c[0], c[1], c[2], 1};
        else if (attribute == kBindTransformRotation)
            defaults.m_QuaternionValues[index] = {c[0], c[1], c[2], c[3]};
        else
        {
            const Quaternionf q = EulerToQuaternion(
                Vector3f(c[0] / kDegreesPerRadian, c[1] / kDegreesPerRadian, c[2] / kDegreesPerRadian), kOrderZXY);
            defaults.m_QuaternionValues[index] = {q.x, q.y, q.z, q.w};
        }
    }
}
} // namespace

uint32_t ReduceConstantTransformBindings(const AnimationSetBindings& set, const std::vector<Transform*>& targets)
{
    return ReduceConstants(set,
                           [&](uint32_t i, uint32_t attribute, float(&values)[4])
                           {
                               if (targets[i] == nullptr)
                                   return false;
                               CurrentValues(*targets[i], attribute, values);
                               return true;
                           });
}

AnimatorPropertyBindings* BuildAnimatorPropertyBindings(const AnimationSetBindings& set, Transform& root,
                                                        bool reduceConstants, kinetra::memory::Allocator& allocator,
                                                        const kinetra::AvatarConstant* avatar)
{
    std::vector<TransformPath> paths;
    CollectTransformPaths(root, paths);
    std::vector<Transform*> targets;
    for (const TransformBindingKey& key : set.m_TransformBindings)
        targets.push_back(IsHumanBone(avatar, key.m_Path) ? nullptr : FindPath(paths, key.m_Path));
    const uint32_t transformCount = static_cast<uint32_t>(set.m_TransformBindings.size());
    const uint32_t kept = reduceConstants ? ReduceConstantTransformBindings(set, targets) : transformCount;

    void* memory = allocator.Allocate(sizeof(AnimatorPropertyBindings), alignof(AnimatorPropertyBindings));
    if (memory == nullptr)
        return nullptr;
    auto* bindings = new (memory) AnimatorPropertyBindings;
    if (avatar != nullptr && !avatar->m_AvatarSkeleton.IsNull())
        bindings->m_SkeletonBindings.resize(avatar->m_AvatarSkeleton->m_Count);
    // Transform values come last in the set's layout, so the dropped constants fall off its end.
    const uint32_t valueCount =
        static_cast<uint32_t>(set.m_ValueConstant->m_ValueArray.size()) - (transformCount - kept);
    bindings->m_ValueConstant = kinetra::CopyValueArrayConstant(*set.m_ValueConstant, valueCount, allocator);
    bindings->m_DefaultValues = kinetra::CreateValueArray(*bindings->m_ValueConstant, allocator);

    uint32_t typed[3] = {};
    for (uint32_t i = 0; i < kept; ++i)
    {
        const uint32_t attribute = set.m_TransformBindings[i].m_Attribute;
        const uint32_t kind = attribute == kBindTransformEuler ? uint32_t{kBindTransformRotation} : attribute;
        const auto index = static_cast<int32_t>(typed[kind - 1]++);
        Transform* target = targets[i];
        bindings->m_Transforms.push_back({attribute, target});
        if (target == nullptr)
            continue;
        if (const int32_t node = SkeletonNode(avatar, set.m_TransformBindings[i].m_Path); node >= 0)
            SetSkeletonBinding(bindings->m_SkeletonBindings, node, kind, index);
        bindings->m_TransformChangeMask |= kind == kBindTransformScale ? kTransformScaleChanged : kTransformChanged;
        if (target == &root)
            (kind == kBindTransformPosition   ? bindings->m_RootPosition
             : kind == kBindTransformRotation ? bindings->m_RootRotation
                                              : bindings->m_RootScale) = index;
        Listen(target, *bindings);
        kinetra::ValueArray& defaults = *bindings->m_DefaultValues;
        if (kind == kBindTransformPosition)
        {
            const Vector3f p = target->GetLocalPosition();
            defaults.m_PositionValues[index] = {p.x, p.y, p.z, 0};
        }
        else if (kind == kBindTransformRotation)
        {
            const Quaternionf q = target->GetLocalRotation();
            defaults.m_QuaternionValues[index] = {q.x, q.y, q.z, q.w};
        }
        else
        {
            const Vector3f s = target->GetLocalScale();
            defaults.m_ScaleValues[index] = {s.x, s.y, s.z, 1};
        }
    }
    WriteConstantDefaults(set, kept, *bindings->m_DefaultValues);
    BindPropertyEntries(set, paths, *bindings);
    bindings->m_Complete = reduceConstants && kept == set.m_VaryingTransformCount;
    return bindings;
}

AnimatorPropertyBindings* BuildAnimatorPropertyBindingsOptimized(const AnimationSetBindings& set, Transform& root,
                                                                 const kinetra::AvatarConstant& avatar,
                                                                 const AvatarTransformBindings* avatarBindings,
                                                                 bool reduceConstants,
                                                                 kinetra::memory::Allocator& allocator)
{
    std::vector<TransformPath> paths;
    CollectTransformPaths(root, paths);
    // The bones are skeleton nodes, not transforms: each transform binding finds its node by the path,
    // and starts from the node's reference pose, which constant curves are measured against.
    const kinetra::skeleton::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const kinetra::skeleton::SkeletonPose* reference = avatar.m_AvatarSkeletonPose.Get();
    std::vector<int32_t> nodes;
    for (const TransformBindingKey& key : set.m_TransformBindings)
        nodes.push_back(skeleton != nullptr ? kinetra::skeleton::FindSkeletonNode(*skeleton, key.m_Path) : -1);
    auto posed = [&](int32_t node) { return reference != nullptr && node >= 0 && uint32_t(node) < reference->m_Count; };
    const uint32_t transformCount = static_cast<uint32_t>(set.m_TransformBindings.size());
    const uint32_t kept = !reduceConstants
                              ? transformCount
                              : ReduceConstants(set,
                                                [&](uint32_t i, uint32_t attribute, float(&values)[4])
                                                {
                                                    if (!posed(nodes[i]))
                                                        return false;
                                                    ReferenceValues(reference->m_X[nodes[i]], attribute, values);
                                                    return true;
                                                });

    void* memory = allocator.Allocate(sizeof(AnimatorPropertyBindings), alignof(AnimatorPropertyBindings));
    if (memory == nullptr)
        return nullptr;
    auto* bindings = new (memory) AnimatorPropertyBindings;
    const uint32_t valueCount =
        static_cast<uint32_t>(set.m_ValueConstant->m_ValueArray.size()) - (transformCount - kept);
    bindings->m_ValueConstant = kinetra::CopyValueArrayConstant(*set.m_ValueConstant, valueCount, allocator);
    bindings->m_DefaultValues = kinetra::CreateValueArray(*bindings->m_ValueConstant, allocator);
    bindings->m_SkeletonBindings.resize(skeleton != nullptr ? skeleton->m_Count : 0);
    kinetra::ValueArray& defaults = *bindings->m_DefaultValues;
    uint32_t typed[3] = {};
    for (uint32_t i = 0; i < kept; ++i)
    {
        const TransformBindingKey& key = set.m_TransformBindings[i];
        const uint32_t kind =
            key.m_Attribute == kBindTransformEuler ? uint32_t{kBindTransformRotation} : key.m_Attribute;
        const auto index = static_cast<int32_t>(typed[kind - 1]++);
        const int32_t node = nodes[i];
        if (node < 0)
            continue;
        SetSkeletonBinding(bindings->m_SkeletonBindings, node, kind, index);
        const kinetra::math::xform x = posed(node) ? reference->m_X[node] : kinetra::math::XformIdentity();
        (kind == kBindTransformPosition   ? defaults.m_PositionValues[index]
         : kind == kBindTransformRotation ? defaults.m_QuaternionValues[index]
                                          : defaults.m_ScaleValues[index]) = kind == kBindTransformPosition   ? x.t
                                                                             : kind == kBindTransformRotation ? x.q
                                                                                                              : x.s;
    }
    WriteConstantDefaults(set, kept, *bindings->m_DefaultValues);
    BindPropertyEntries(set, paths, *bindings);
    bindings->m_Complete = reduceConstants && kept == set.m_VaryingTransformCount;
    if (avatarBindings != nullptr)
        bindings->m_ExposedScale = ExposedScaleFlags(avatar, bindings->m_SkeletonBindings, *avatarBindings);
    return bindings;
}

namespace
{
// A node is scaled when a scale curve names it or its parent is, a human bone excepted (the human pose
// keeps its scale).
std::vector<uint8_t> ExposedScaleFlags(const kinetra::AvatarConstant& avatar,
                                       const std::vector<kinetra::AvatarBindingIndex>& nodes,
                                       const AvatarTransformBindings& avatarBindings)
{
    const kinetra::skeleton::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    std::vector<uint8_t> scaled(nodes.size(), 0);
    const bool human = kinetra::IsHumanAvatar(avatar);
    const int32_t* avatarToHuman = avatar.m_AvatarToHumanIndices.Get();
    for (size_t node = 0; skeleton != nullptr && node < nodes.size(); ++node)
    {
        const int32_t parent = skeleton->m_Node[node].m_ParentId;
        scaled[node] = nodes[node].m_Scale != -1 || (parent >= 0 && scaled[static_cast<size_t>(parent)] != 0);
        if (human && avatarToHuman != nullptr && node < avatar.m_AvatarToHumanCount && avatarToHuman[node] != -1)
            scaled[node] = 0;
    }
    std::vector<uint8_t> flags;
    for (const AvatarTransformBindings::Exposed& exposed : avatarBindings.m_Exposed)
        flags.push_back(exposed.m_Node >= 0 && static_cast<size_t>(exposed.m_Node) < scaled.size()
                            ? scaled[static_cast<size_t>(exposed.m_Node)]
                            : 0);
    return flags;
}

void BindPropertyEntries(const AnimationSetBindings& set, const std::vector<TransformPath>& paths,
                         AnimatorPropertyBindings& bindings)
{
    for (uint32_t i = 0; i < set.m_FloatBindings.size(); ++i)
    {
        Transform* transform = FindPath(paths, set.m_FloatBindings[i].path);
        BoundProperty bound =
            transform != nullptr ? BindFloatCurve(set.m_FloatBindings[i], *transform) : BoundProperty{};
        if (bound.type != kBoundPropertyUnbound)
        {
            Listen(bound.targetObject, bindings);
            bindings.m_DefaultValues->m_FloatValues[i] = ReadFloatBinding(bound);
        }
        bindings.m_Floats.push_back(bound);
    }
    for (uint32_t i = 0; i < set.m_PPtrBindings.size(); ++i)
    {
        Transform* transform = FindPath(paths, set.m_PPtrBindings[i].path);
        BoundProperty bound = transform != nullptr ? BindPPtrCurve(set.m_PPtrBindings[i], *transform) : BoundProperty{};
        if (bound.type != kBoundPropertyUnbound)
        {
            Listen(bound.targetObject, bindings);
            bindings.m_DefaultValues->m_IntValues[i] = ReadPPtrBinding(bound);
        }
        bindings.m_PPtrs.push_back(bound);
    }
}
} // namespace

void ReleaseAnimatorPropertyBindings(AnimatorPropertyBindings* bindings, kinetra::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    for (const BoundTransformEntry& entry : bindings->m_Transforms)
        if (entry.m_Target != nullptr)
            Object::RemoveEvent(entry.m_Target, &OnTargetEvent, bindings);
    for (const std::vector<BoundProperty>* entries : {&bindings->m_Floats, &bindings->m_PPtrs})
        for (const BoundProperty& entry : *entries)
            if (entry.targetObject != nullptr)
                Object::RemoveEvent(entry.targetObject, &OnTargetEvent, bindings);
    kinetra::DestroyValueArray(bindings->m_DefaultValues, allocator);
    kinetra::DestroyValueArrayConstant(bindings->m_ValueConstant, allocator);
    bindings->~AnimatorPropertyBindings();
    allocator.Deallocate(bindings);
}

void WriteTransformBindings(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values,
                            const Transform* root)
{
    uint32_t typed[3] = {};
    for (const BoundTransformEntry& entry : bindings.m_Transforms)
    {
        const uint32_t kind = entry.m_Kind == kBindTransformEuler ? uint32_t{kBindTransformRotation} : entry.m_Kind;
        const uint32_t index = typed[kind - 1]++;
        Transform* target = entry.m_Target;
        if (target == nullptr || target == root)
            continue;
        if (kind == kBindTransformPosition)
            target->SetLocalPositionNoNotify(ToVector(values.m_PositionValues[index]));
        else if (kind == kBindTransformRotation)
            target->SetLocalRotationNoNotify(ToQuaternion(values.m_QuaternionValues[index]));
        else
            target->SetLocalScaleNoNotify(ToVector(values.m_ScaleValues[index]));
    }
}

void WriteRootTransform(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values, Transform& root,
                        bool skipPositionAndRotation)
{
    if (!skipPositionAndRotation)
    {
        if (bindings.m_RootPosition >= 0)
            root.SetLocalPositionNoNotify(ToVector(values.m_PositionValues[bindings.m_RootPosition]));
        if (bindings.m_RootRotation >= 0)
            root.SetLocalRotationNoNotify(ToQuaternion(values.m_QuaternionValues[bindings.m_RootRotation]));
    }
    if (bindings.m_RootScale >= 0)
        root.SetLocalScaleNoNotify(ToVector(values.m_ScaleValues[bindings.m_RootScale]));
    root.SendPendingChanges();
}

bool RootTransformIsAnimated(const AnimatorPropertyBindings& bindings, bool scaleOnly)
{
    if (scaleOnly)
        return bindings.m_RootScale >= 0;
    return bindings.m_RootPosition >= 0 || bindings.m_RootRotation >= 0 || bindings.m_RootScale >= 0;
}

void WriteFloatBindings(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values)
{
    WriteBindings(bindings.m_Floats, [&values](const BoundProperty& entry, size_t i)
                  { return WriteFloatBinding(entry, values.m_FloatValues[i]); });
}

void WritePPtrBindings(const AnimatorPropertyBindings& bindings, const kinetra::ValueArray& values)
{
    WriteBindings(bindings.m_PPtrs, [&values](const BoundProperty& entry, size_t i)
                  { return WritePPtrBinding(entry, values.m_IntValues[i]); });
}

std::vector<uint8_t> ComputeLayerRootMotionFlags(const kinetra::ControllerConstant& controller,
                                                 std::span<AnimationClip* const> clips)
{
    auto clipMoves = [clips](int32_t index)
    {
        if (index < 0 || static_cast<size_t>(index) >= clips.size() || clips[size_t(index)] == nullptr)
            return false;
        const kinetra::ClipMuscleConstant* constant = clips[size_t(index)]->GetMuscleClip();
        return constant != nullptr && kinetra::HasMotionCurves(*constant);
    };
    std::vector<uint8_t> flags(controller.m_LayerCount, 0);
    for (uint32_t i = 0; i < controller.m_LayerCount; ++i)
    {
        if (i == 0)
        {
            flags[i] = 1;
            continue;
        }
        const kinetra::LayerConstant& layer = *controller.m_LayerArray[i];
        if (layer.m_StateMachineIndex >= controller.m_StateMachineCount)
            continue;
        const kinetra::StateMachineConstant& machine = *controller.m_StateMachineArray[layer.m_StateMachineIndex];
        for (const auto& state : machine.m_StateConstantArray)
            if (const kinetra::BlendTree* tree = kinetra::StateBlendTree(*state, layer.m_StateMachineMotionSetIndex))
                for (const auto& node : tree->m_Nodes)
                    if (node->m_ClipIndex != kinetra::kNotALeaf && clipMoves(node->m_ClipIndex))
                        flags[i] = 1;
    }
    return flags;
}
