#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class GridUnit;
class UnitEffectBase;

// How the tagged units of a blast effect blast.
struct BlastSettings
{
    pravix::String* tag;
    float healFraction;
    // Above 0, each strike is the effect unit's roll times this; otherwise the blasting unit's own roll.
    float damageFactor;
    bool withSound;

    static constexpr pravix::TextConstant<"blast"> BlastSoundName{};
    static constexpr pravix::TextConstant<"blast"> BlastVisualName{};
    static constexpr pravix::TextConstant<"push"> PushSoundName{};
};

// Every active computer unit whose object's name holds the tag, in turn: its blast strikes and pushes the
// party's units within two cells of it, heals the effect's unit when within two cells, and takes 200 itself
// without a number. The tagged units are listed into `tagged` while it runs. Run on the effect.
pravix::Routine MakeTaggedBlastRoutine(UnitEffectBase* effect, BlastSettings settings,
                                       pravix::List<pravix::Ref<GridUnit>>* tagged);
// Pushes the unit of the resolver up to cells away from the source point, unless it is down, set apart
// (group 2) or immovable; it slides to the cell and takes it.
pravix::Routine MakePushRoutine(ActionResolver* target, int32_t cells, TessalyEngine::Vector2 source);
} // namespace Game
