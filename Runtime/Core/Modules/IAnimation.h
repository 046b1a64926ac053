#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The kinds under which bindings answer the curves of a class, as the animation module numbers them.
enum AnimationBindingKind : int32_t
{
    kRendererMaterialSlotBinding = 21,
    kRendererMaterialPropertyBinding = 22,
    kSpriteRendererSpriteBinding = 23,
    kPravixBehaviourEnabledBinding = 24,
    kLightPropertyBinding = 25,
    kRendererReceiveShadowsBinding = 26,
    kParticleSystemPropertyBinding = 27,
    kRectTransformPositionBinding = 28,
};

// The animation module's interface as other modules reach it. Main thread.
class IAnimation
{
public:
    virtual ~IAnimation() = default;

    // Makes the binding answer curves of the class; the binding must outlive the module's use of it.
    virtual void RegisterAnimationBinding(int32_t classID, AnimationBindingKind kind, IAnimationBinding* binding) = 0;
};

// Filled by the animation module's unit while the module runs; null in a program without it, where nothing
// registers bindings.
// Modules that register bindings read the slot at their own start-up.
inline void SetAnimationInterface(IAnimation* animation)
{
    ModuleServiceSlot<IAnimation>::Set(animation);
}
inline IAnimation* GetAnimationInterface()
{
    return ModuleServiceSlot<IAnimation>::Get();
}
