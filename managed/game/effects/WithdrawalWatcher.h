#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActionResolver;
class GridUnit;

// Watches its unit's health; some time after the unit fell it withdraws the unit from the board: kept among
// the hub's spare units, its exit shown on its cell, its cell freed and the unit gone. Once the spare units
// number one less than the marked units, a further fallen unit's watcher only removes itself.
class WithdrawalWatcher : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WithdrawalWatcher, TessalyEngine::PravixBehaviour)
public:
    WithdrawalWatcher() = default;

    static constexpr int32_t kExitReactionId = 155;
    static constexpr int32_t kExitFrames = 11;
    static constexpr pravix::TextConstant<"withdraw"> ExitSprite{};

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(resolver, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
    PRAVIX_FIELD(unit, pravix::kFieldPublic, pravix::Ref<GridUnit>);
    // The polling interval, drawn once.
    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0;

private:
    pravix::Routine WatchRoutine();
    pravix::Routine WithdrawRoutine();
};
} // namespace Game
