#pragma once
#include <limits>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The lowest and highest x and y the view root may take; unbounded until computed.
struct ViewBounds
{
    float lowestX = -std::numeric_limits<float>::infinity();
    float highestX = std::numeric_limits<float>::infinity();
    float lowestY = -std::numeric_limits<float>::infinity();
    float highestY = std::numeric_limits<float>::infinity();
};

// The view bounds that every camera pan and follow clamps against, and the flag that keeps taps from
// picking cells while the stick moves the view. Main thread only.
class StickCameraPan : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StickCameraPan, TessalyEngine::PravixBehaviour)
public:
    StickCameraPan() = default;

    static inline ViewBounds viewBounds;
    static inline bool viewDragging = false;
};
} // namespace Game
