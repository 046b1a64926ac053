#include "Runtime/Animation/AvatarTransformBindings.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/Kinetra/Avatar.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int32_t kBoneTransformChanged = 3;

void OnTransformEvent(void* userData, Object* object, ObjectEventKind kind)
{
    if (kind != kObjectEventDestroy)
        return;
    auto& bindings = *static_cast<AvatarTransformBindings*>(userData);
    for (Transform*& transform : bindings.m_Transforms)
        if (transform == object)
            transform = nullptr;
    for (AvatarTransformBindings::Exposed& exposed : bindings.m_Exposed)
        if (exposed.m_Transform == object)
            exposed.m_Transform = nullptr;
}
} // namespace

AvatarTransformBindings* BuildAvatarTransformBindings(Transform& root, const kinetra::AvatarConstant& avatar)
{
    auto* bindings = new AvatarTransformBindings;
    const kinetra::skeleton::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr)
        return bindings;
    bindings->m_Transforms.resize(skeleton->m_Count, nullptr);
    std::vector<bool> marked(skeleton->m_Count, false);
    const int32_t* humanToAvatar = avatar.m_HumanToAvatarIndices.Get();
    for (uint32_t i = 0; humanToAvatar != nullptr && i < avatar.m_HumanToAvatarCount; ++i)
    {
        const int32_t node = humanToAvatar[i];
        if (node < 0 || static_cast<uint32_t>(node) >= skeleton->m_Count)
            continue;
        marked[static_cast<uint32_t>(node)] = true;
        // The human root brings its ancestors along.
        for (int32_t parent = skeleton->m_Node[node].m_ParentId; i == 0 && parent >= 0;
             parent = skeleton->m_Node[parent].m_ParentId)
            marked[static_cast<uint32_t>(parent)] = true;
    }
    std::vector<TransformPath> paths;
    CollectTransformPaths(root, paths);
    for (const TransformPath& path : paths)
    {
        const int32_t node = kinetra::skeleton::FindSkeletonNode(*skeleton, path.m_Path);
        if (node < 0 || !marked[static_cast<uint32_t>(node)] || bindings->m_Transforms[node] != nullptr)
            continue;
        bindings->m_Transforms[node] = path.m_Transform;
        bindings->m_TransformChangeMask = kBoneTransformChanged;
        if (!Object::HasEvent(path.m_Transform, &OnTransformEvent, bindings))
            Object::AddEvent(path.m_Transform, &OnTransformEvent, bindings);
    }
    return bindings;
}

AvatarTransformBindings* BuildAvatarTransformBindingsOptimized(Transform& root, const kinetra::AvatarConstant& avatar)
{
    auto* bindings = new AvatarTransformBindings;
    const uint32_t* names = avatar.m_SkeletonNameHashes.Get();
    for (size_t i = 0; names != nullptr && i < root.GetChildrenCount(); ++i)
    {
        Transform& child = root.GetChild(i);
        const char* name = child.GetGameObject().GetName();
        const uint32_t hash = ~UpdateCRC32(0xFFFFFFFFu, name, std::strlen(name));
        const uint32_t* found = std::find(names, names + avatar.m_SkeletonNameHashCount, hash);
        if (found == names + avatar.m_SkeletonNameHashCount)
            continue;
        const auto node = static_cast<int32_t>(found - names);
        bindings->m_Exposed.push_back({&child, node, node});
        if (!Object::HasEvent(&child, &OnTransformEvent, bindings))
            Object::AddEvent(&child, &OnTransformEvent, bindings);
    }
    return bindings;
}

void ReleaseAvatarTransformBindings(AvatarTransformBindings* bindings)
{
    if (bindings == nullptr)
        return;
    for (Transform* transform : bindings->m_Transforms)
        if (transform != nullptr && Object::HasEvent(transform, &OnTransformEvent, bindings))
            Object::RemoveEvent(transform, &OnTransformEvent, bindings);
    for (const AvatarTransformBindings::Exposed& exposed : bindings->m_Exposed)
        if (exposed.m_Transform != nullptr && Object::HasEvent(exposed.m_Transform, &OnTransformEvent, bindings))
            Object::RemoveEvent(exposed.m_Transform, &OnTransformEvent, bindings);
    delete bindings;
}

void WriteExposedTransforms(const AvatarTransformBindings& bindings, const kinetra::skeleton::Skeleton& skeleton,
                            const kinetra::skeleton::SkeletonPose& pose, const std::vector<uint8_t>& scaleFlags)
{
    for (size_t i = 0; i < bindings.m_Exposed.size(); ++i)
    {
        const AvatarTransformBindings::Exposed& exposed = bindings.m_Exposed[i];
        const int32_t node = exposed.m_SkinRootNode;
        if (exposed.m_Transform == nullptr || node <= 0 || static_cast<uint32_t>(node) >= pose.m_Count)
            continue;
        // The node's placement composed up to, not including, node 0.
        kinetra::math::xform x = pose.m_X[node];
        for (int32_t parent = skeleton.m_Node[node].m_ParentId; parent > 0; parent = skeleton.m_Node[parent].m_ParentId)
            x = kinetra::math::XformMul(pose.m_X[parent], x);
        exposed.m_Transform->SetLocalPositionNoNotify(Vector3f(x.t.x, x.t.y, x.t.z));
        exposed.m_Transform->SetLocalRotationNoNotify(Quaternionf{x.q.x, x.q.y, x.q.z, x.q.w});
        if (i < scaleFlags.size() && scaleFlags[i] != 0)
            exposed.m_Transform->SetLocalScaleNoNotify(Vector3f(x.s.x, x.s.y, x.s.z));
    }
}

void WriteSkeletonPoseToTransforms(const AvatarTransformBindings& bindings, const kinetra::skeleton::SkeletonPose& pose,
                                   uint32_t firstNode)
{
    const size_t count = std::min<size_t>(bindings.m_Transforms.size(), pose.m_Count);
    for (size_t node = firstNode; node < count; ++node)
        if (Transform* transform = bindings.m_Transforms[node])
        {
            const kinetra::math::xform& x = pose.m_X[node];
            transform->SetLocalPositionNoNotify(Vector3f(x.t.x, x.t.y, x.t.z));
            transform->SetLocalRotationNoNotify(Quaternionf{x.q.x, x.q.y, x.q.z, x.q.w});
        }
}
