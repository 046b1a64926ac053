#include "Runtime/Animation/KinetraAnimation.h"

#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Core/Modules/IAnimation.h"

namespace
{
// Holds nothing of its own: what it is told goes to the module's binding cache.
class KinetraAnimation final : public IAnimation
{
public:
    void RegisterAnimationBinding(int32_t classID, AnimationBindingKind kind, IAnimationBinding* binding) override
    {
        GetAnimationPropertyBindingCache().RegisterAnimationBinding(classID, kind, binding);
    }
};

KinetraAnimation* s_Animation = nullptr;
} // namespace

void StartKinetraAnimation()
{
    if (s_Animation == nullptr)
        s_Animation = new KinetraAnimation();
    SetAnimationInterface(s_Animation);
}

void StopKinetraAnimation()
{
    if (GetAnimationInterface() == s_Animation)
        SetAnimationInterface(nullptr);
    delete s_Animation;
    s_Animation = nullptr;
}
