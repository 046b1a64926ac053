#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.MemberColorTint: at its start the widget on its object takes the display colour of a roster
// member, so a screen can show each member in the member's own colour.
class MemberColorTint : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MemberColorTint, TessalyEngine::PravixBehaviour)
public:
    MemberColorTint() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(memberIndex, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
