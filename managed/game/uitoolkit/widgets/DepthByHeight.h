#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;

// Draws the widget on or below its object deeper the lower it stands, so figures lower on the screen
// overlap those above them: depth 2 × baseDepth − 1000 × the world height, truncated, every frame.
class DepthByHeight : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DepthByHeight, TessalyEngine::PravixBehaviour)
public:
    DepthByHeight() = default;

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(baseDepth, pravix::kFieldPublic, int32_t) = 500;

private:
    pravix::Ref<KiteWidget> m_Widget;
};
} // namespace Game
