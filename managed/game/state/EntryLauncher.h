#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/ContentEntry.h"

namespace Game
{
// Starts playing at once, from a button or an event of its scene: makes the four slot records, picks the
// fixed entry or a random enabled one of theirs, makes its slot current and named, loads the entry and then
// the game scene.
class EntryLauncher : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EntryLauncher, TessalyEngine::PravixBehaviour)
public:
    EntryLauncher();

    static constexpr int32_t kSlotCount = 4;

    // A missing slot prefab raises ArgumentException; no enabled entry to pick from raises
    // ArgumentOutOfRangeException; a launcher with neither a fixed entry nor a slot number raises
    // InvalidOperationException before anything changes.
    PRAVIX_MESSAGE(void, Launch);

    // The entry to start; null: a random enabled one of the slot records.
    PRAVIX_FIELD(fixedEntry, pravix::kFieldPublic, pravix::Ref<ContentEntry>);
    // The slot made current and named; 0: the fixed entry's.
    PRAVIX_FIELD(slotNumber, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(slotName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // Load the entry of entryName from the script table rather than prepare the chosen one from the
    // content table.
    PRAVIX_FIELD(startByName, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(entryName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // After a launch: the chosen entry alone.
    PRAVIX_FIELD(candidates, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ContentEntry>>>);
};
} // namespace Game
