#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/input/actions/HelmAction.h"

namespace Game
{
// A stick of four actions; FlipY swaps up and down, as an inverted y axis does.
class HelmStickAction : public HelmStick
{
    PRAVIX_OBJECT(HelmStickAction, HelmStick)
public:
    HelmStickAction(HelmAction* left, HelmAction* right, HelmAction* down, HelmAction* up);

    void Tick(uint64_t tick, float deltaTime);

    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

private:
    pravix::Ref<HelmAction> m_Left;
    pravix::Ref<HelmAction> m_Right;
    pravix::Ref<HelmAction> m_Down;
    pravix::Ref<HelmAction> m_Up;
    bool m_FlipY = false;
};
} // namespace Game
