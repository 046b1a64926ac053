#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/input/HelmAxis.h"
#include "managed/game/input/actions/HelmAction.h"

namespace Game
{
// The two-sided value of a negative and a positive action.
class HelmAxisAction : public HelmAxis
{
    PRAVIX_OBJECT(HelmAxisAction, HelmAxis)
public:
    HelmAxisAction(HelmAction* negative, HelmAction* positive);

    void Tick(uint64_t tick, float deltaTime);

private:
    pravix::Ref<HelmAction> m_Negative;
    pravix::Ref<HelmAction> m_Positive;
};
} // namespace Game
