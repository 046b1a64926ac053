#include "Runtime/Animation/AvatarTransformBindings.h"

#include <algorithm>

#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/Kinetra/Avatar.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int32_t kBoneTransformChanged = 3;

void OnTransformEvent(void* userData, Object* object, ObjectEventKind kind)
{
    if (kind != kObjectEventDestroy)
        return;
    for (Transform*& transform : static_cast<AvatarTransformBindings*>(userData)->m_Transforms)
        if (transform == object)
            transform = nullptr;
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

void ReleaseAvatarTransformBindings(AvatarTransformBindings* bindings)
{
    if (bindings == nullptr)
        return;
    for (Transform* transform : bindings->m_Transforms)
        if (transform != nullptr && Object::HasEvent(transform, &OnTransformEvent, bindings))
            Object::RemoveEvent(transform, &OnTransformEvent, bindings);
    delete bindings;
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
