#pragma once

// The legacy Animation component's state-network provider; set by that component's class initialiser.
// Reached through AnimationStateNetworkProviderInstance(), null when absent.
class IAnimationStateNetworkProvider
{
public:
    virtual ~IAnimationStateNetworkProvider() = default;
};
