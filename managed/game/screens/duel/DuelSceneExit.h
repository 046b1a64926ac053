#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/screens/duel/DuelScreen.h"

namespace Game
{
// In the duel's own scene, the flow around the duel: it waits until the duel has ended, its object gone, says
// how it ended and goes back to the menu between battles. A duel whose routines all stopped without ending it
// (one failed) is left the same way, with a warning: the duel waits on the player, so no clock bounds it.
class DuelSceneExit : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DuelSceneExit, TessalyEngine::PravixBehaviour)
public:
    DuelSceneExit() = default;

    static constexpr pravix::TextConstant<"DuelScreen: the duel is won"> WonText{};
    static constexpr pravix::TextConstant<"DuelScreen: the duel is lost"> LostText{};
    static pravix::String* StoppedText()
    {
        return pravix::Literal<
            "DuelSceneExit: the duel's routines stopped with the duel unfinished; back to the menu">();
    }

    // The duel's flag is read each frame while the duel is there: once it is gone it can no longer be asked.
    PRAVIX_MESSAGE(pravix::Routine, Start);

    PRAVIX_FIELD(duel, pravix::kFieldPublic, pravix::Ref<DuelScreen>);
};
} // namespace Game
