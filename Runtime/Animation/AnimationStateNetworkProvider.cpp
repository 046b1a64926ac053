#include "Runtime/Animation/AnimationStateNetworkProvider.h"

#include <algorithm>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClock.h"
#include "Runtime/Animation/AnimationState.h"

namespace
{
Animation& AnimationOf(Object& object)
{
    return static_cast<Animation&>(object);
}

} // namespace

int32_t AnimationStateNetworkProvider::GetNetworkStateCount(Object& animation)
{
    return AnimationOf(animation).GetStateCount();
}

void AnimationStateNetworkProvider::GetNetworkState(Object& object, AnimationNetworkStateRecord* out, int32_t count)
{
    Animation& animation = AnimationOf(object);
    const int32_t records = std::min(count, animation.GetStateCount());
    for (int32_t i = 0; i < records; ++i)
    {
        const AnimationState& state = *animation.GetStateAtIndex(i);
        out[i].enabled = state.HasFlag(AnimationState::kEnabled) ? 1 : 0;
        out[i].weight = state.GetWeight();
        out[i].time = float(state.GetTime());
    }
}

void AnimationStateNetworkProvider::SetNetworkState(Object& object, const AnimationNetworkStateRecord* in,
                                                    int32_t count)
{
    Animation& animation = AnimationOf(object);
    const int32_t records = std::min(count, animation.GetStateCount());
    const double now = AnimationCurrentTime();
    for (int32_t i = 0; i < records; ++i)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        state.SetEnabled(in[i].enabled != 0, now);
        state.SetWeight(in[i].weight);
        state.SetTime(in[i].time);
    }
}
