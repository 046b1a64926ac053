#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Touch.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// One finger as the touch controls see it, refreshed once per input tick. Positions are screen pixels.
// The touch manager owns one record per finger id and hands out references; nothing here allocates.
class HelmTouch : public pravix::Object
{
    PRAVIX_OBJECT(HelmTouch, pravix::Object)
public:
    explicit HelmTouch(int32_t fingerId);

    int32_t FingerId() const { return m_FingerId; }

    // A held finger is stored as moved, and a negative x is taken round the screen's width.
    void UpdateFromTouch(const TessalyEngine::Touch& touch, uint64_t tick, float deltaTime);
    // The first mouse button as a finger, at the pointer rounded to whole pixels; false, with nothing
    // changed, while the engine reports touches or the button is up.
    bool UpdateFromMouse(uint64_t tick, float deltaTime);

    int32_t phase = TessalyEngine::kTouchPhaseEnded;
    int32_t tapCount = 0;
    TessalyEngine::Vector2 position;
    // Taken against lastPosition before it moves on, so from a touch's second movement it spans two ticks.
    TessalyEngine::Vector2 deltaPosition;
    TessalyEngine::Vector2 lastPosition;
    float deltaTime = 0.0f;
    uint64_t updateTick = 0;

private:
    void MoveTo(TessalyEngine::Vector2 point);

    int32_t m_FingerId;
};
} // namespace Game
