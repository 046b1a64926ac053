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

    PRAVIX_FIELD(offsetAt4by3, pravix::kFieldPublic, float) = -90.0f;
    PRAVIX_FIELD(offsetAt16by9, pravix::kFieldPublic, float) = 120.0f;
    PRAVIX_FIELD(subtract, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
