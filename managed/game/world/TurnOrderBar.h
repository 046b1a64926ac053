#pragma once

#include "Platform/Pravix/List.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/TurnOrderEntry.h"

namespace Game
{
// The battle's column of turn order entries, one per unit of the hub's list in its order, kept in step
// whenever the number of units changes.
class TurnOrderBar : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TurnOrderBar, TessalyEngine::PravixBehaviour)
public:
    TurnOrderBar() = default;

    static constexpr float kEntryX = 15;
    // Up to kCloseRows units sit further apart.
    static constexpr int32_t kCloseRows = 6;
    // The y of the entry at the index for a list of count units.
    static float EntryY(int32_t index, int32_t count);

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(entryPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(turnMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    pravix::Ref<pravix::List<pravix::Ref<TurnOrderEntry>>> views;
};
} // namespace Game
