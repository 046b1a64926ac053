#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/TeamRevealScreen.h"

namespace Game
{
// In the team reveal's own scene, the way on: once the reveal has removed itself it asks for the battle the
// reveal came before. Main thread only.
class TeamRevealExit : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeamRevealExit, TessalyEngine::PravixBehaviour)
public:
    TeamRevealExit() = default;

    static constexpr pravix::TextConstant<"TeamRevealExit: the team reveal did not end, going on to the battle">
        StuckText{};
    // The reveal runs about 8 s; one whose routine failed never removes itself, and the battle must not wait
    // for it for ever.
    static constexpr float kLongestRevealSeconds = 20.0f;

    PRAVIX_MESSAGE(pravix::Routine, Start);

    PRAVIX_FIELD(reveal, pravix::kFieldPublic, pravix::Ref<TeamRevealScreen>);
};
} // namespace Game
