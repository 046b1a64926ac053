#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class SharedMeshData;
namespace Tessaly
{
class Component;
}

// The class id of the animator component whose skeleton skinned renderers bind to.
constexpr int32_t kAnimatorClassID = 95;

// One evaluation of a skeleton's pose into skinning matrices: the animator, the skeleton index of each
// bone and of the root, and where the matrices go. Made by the skinning preparation, run by the animation
// module's pose callback on the main thread or as a job after the animator's evaluation.
struct SkinPoseJob
{
    Tessaly::Component* animator = nullptr;
    const int32_t* boneIndices = nullptr;
    int32_t rootIndex = 0;
    int32_t matrixCount = 0;
    // Held for a scheduled job, dropped (label "VertexData") when it has run; its bind poses, one per
    // bone, multiply the matrices.
    SharedMeshData* sharedMeshData = nullptr;
    const Matrix4x4f* bindPoses = nullptr;
    int32_t bindPoseCount = 0;
    // Not 0: the bones are in the root's space already, so the matrices are the pose's as they stand.
    int32_t mode = 0;
    Matrix4x4f* matrices = nullptr;
};

// What skinning asks of the animation module: the animator's skeleton indices, its evaluation job and the
// pose callback. The animation module fills the slot at its start-up; without it, renderers without
// explicit bones find no skeleton and stay unskinned.
class SkinningAnimation
{
public:
    virtual ~SkinningAnimation() = default;

    // The fence of the animator's evaluation: a skinning job scheduled after it stores its own fence
    // back, so the animator's next wait covers the skinning too.
    virtual JobGroupHandle& GetAnimatorJobFence(Tessaly::Component& animator) = 0;
    // True when every hash maps to a skeleton index of the animator's avatar; otherwise the module reports
    // "The input bones do not match the skeleton of the Avatar(%s)..." and answers false.
    virtual bool GetSkeletonIndices(Tessaly::Component& animator, const uint32_t* hashes, int32_t count,
                                    int32_t* indices) = 0;
    // Writes the skinning matrices of the job's bones; false when the pose cannot be had.
    virtual bool EvaluatePose(SkinPoseJob& job) = 0;
};

inline void SetSkinningAnimation(SkinningAnimation* animation)
{
    ModuleServiceSlot<SkinningAnimation>::Set(animation);
}
inline SkinningAnimation* GetSkinningAnimation()
{
    return ModuleServiceSlot<SkinningAnimation>::Get();
}
