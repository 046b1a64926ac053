#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.AspectOffset: at start moves its object along x by an offset that follows the screen's shape:
// `offsetAt4by3` at 4:3 and narrower, `offsetAt16by9` at 16:9 and wider, linear between; `subtract` moves
// it the other way.
class AspectOffset : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AspectOffset, TessalyEngine::PravixBehaviour)
public:
    AspectOffset() = default;

    PRAVIX_MESSAGE(void, Start);

    float OffsetFor(float aspect) const;

    float offsetAt4by3 = -90.0f;
    float offsetAt16by9 = 120.0f;
    bool subtract = false;
};
} // namespace Game
