#pragma once
#include "Runtime/Core/Modules/IAnimationNetworkState.h"

// The Animation component's states for the legacy network views: enabled flag, weight and time per
// state, in the component's order. Stateless. Main thread.
class AnimationStateNetworkProvider : public IAnimationNetworkState
{
public:
    int32_t GetNetworkStateCount(Object& animation) override;
    void GetNetworkState(Object& animation, AnimationNetworkStateRecord* out, int32_t count) override;
    // A count beyond the component's states, as a peer may send, sets only the states there are.
    void SetNetworkState(Object& animation, const AnimationNetworkStateRecord* in, int32_t count) override;
};
