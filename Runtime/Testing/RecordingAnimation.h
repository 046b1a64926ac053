#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Modules/IAnimation.h"

// Test support: stands in for the animation module and records, in order, the bindings that component
// modules register with it.
class RecordingAnimation : public IAnimation
{
public:
    struct Registration
    {
        int32_t classID;
        AnimationBindingKind kind;
        IAnimationBinding* binding;
    };

    void RegisterAnimationBinding(int32_t classID, AnimationBindingKind kind, IAnimationBinding* binding) override
    {
        registered.push_back({classID, kind, binding});
    }

    std::vector<Registration> registered;
};
