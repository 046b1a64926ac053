#include "Runtime/Animation/KinetraAnimation.h"

#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorSkinning.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/SkinningAnimation.h"

namespace
{
// Holds nothing of its own: bindings go to the module's binding cache, skinning to the animators.
class KinetraAnimation final : public IAnimation, public SkinningAnimation
{
public:
    void RegisterAnimationBinding(int32_t classID, AnimationBindingKind kind, IAnimationBinding* binding) override
    {
        GetAnimationPropertyBindingCache().RegisterAnimationBinding(classID, kind, binding);
    }
    JobGroupHandle& GetAnimatorJobFence(Tessaly::Component& animator) override
    {
        return static_cast<Animator&>(animator).GetJobFence();
    }
    bool GetSkeletonIndices(Tessaly::Component& animator, const uint32_t* hashes, int32_t count,
                            int32_t* indices) override
    {
        return MapBonesToAvatarSkeleton(static_cast<Animator&>(animator), hashes, count, indices);
    }
    bool EvaluatePose(SkinPoseJob& job) override { return EvaluateSkinPose(job); }
};

KinetraAnimation* s_Animation = nullptr;
} // namespace

void StartKinetraAnimation()
{
    if (s_Animation == nullptr)
        s_Animation = new KinetraAnimation();
    SetAnimationInterface(s_Animation);
    SetSkinningAnimation(s_Animation);
}

void StopKinetraAnimation()
{
    if (GetAnimationInterface() == s_Animation)
        SetAnimationInterface(nullptr);
    if (GetSkinningAnimation() == s_Animation)
        SetSkinningAnimation(nullptr);
    delete s_Animation;
    s_Animation = nullptr;
}
