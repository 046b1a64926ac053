#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;

// One legacy animation state as the network sends it: whether it plays, its weight and its time. The
// three bytes after the flag are never written.
struct AnimationNetworkStateRecord
{
    uint8_t enabled;
    uint8_t unused[3];
    float weight;
    float time;
};
static_assert(sizeof(AnimationNetworkStateRecord) == 12, "the network's record is 12 bytes");

// How the legacy network views read and write the states of an Animation component without knowing its
// class. The animation module fills the slot; the network views' state packing does not read it yet.
// Main thread.
class IAnimationNetworkState
{
public:
    virtual ~IAnimationNetworkState() = default;
    // Builds the states when there are none yet.
    virtual int32_t GetNetworkStateCount(Object& animation) = 0;
    // The first count states in order.
    virtual void GetNetworkState(Object& animation, AnimationNetworkStateRecord* out, int32_t count) = 0;
    virtual void SetNetworkState(Object& animation, const AnimationNetworkStateRecord* in, int32_t count) = 0;
};

inline void SetAnimationNetworkState(IAnimationNetworkState* provider)
{
    ModuleServiceSlot<IAnimationNetworkState>::Set(provider);
}
inline IAnimationNetworkState* GetAnimationNetworkState()
{
    return ModuleServiceSlot<IAnimationNetworkState>::Get();
}
