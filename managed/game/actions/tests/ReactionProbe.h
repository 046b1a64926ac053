#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// Listens to the resolver's five events on a unit's object; notes those whose first unit is its own, with
// the frame they came in, and answers each with `reactions` reactions of its unit, each raising the unit's
// pendingReactions and lowering it again by a guard however it ends.
class ReactionProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ReactionProbe, TessalyEngine::PravixBehaviour)
public:
    enum class Ending
    {
        kEnds,
        kThrows,
        kNeverLowers,
    };

    struct Note
    {
        std::string event;
        std::string unit;
        int32_t amount;
        int32_t frame;
    };

    ReactionProbe() = default;

    // Starts listening on the probe's own object.
    void Listen();

    PRAVIX_MESSAGE(void, OnResolveSource, GameEvtResolveSource* record);
    PRAVIX_MESSAGE(void, OnResolveTarget, GameEvtResolveTarget* record);
    PRAVIX_MESSAGE(void, OnHealed, GameEvtHealed* record);
    PRAVIX_MESSAGE(void, OnResolvePair, GameEvtResolvePair* record);
    PRAVIX_MESSAGE(void, OnResolveExcess, GameEvtResolveExcess* record);
    // Listens to an action's start and its values (a team strike's start and end) too.
    void ListenToActions();
    PRAVIX_MESSAGE(void, OnActionBegin, GameEvtActionBegin* record);
    PRAVIX_MESSAGE(void, OnActionValues, GameEvtActionValues* record);

    // Every probe's notes, in delivery order, and the frames its reactions ended in.
    static std::vector<Note>& Notes();
    static std::vector<int32_t>& Releases();

    int32_t reactions = 0;
    int32_t reactionFrames = 3;
    Ending ending = Ending::kEnds;

private:
    void Record(const char* event, GridUnit* unit, int32_t amount);
    pravix::Routine React();
};
} // namespace Game
