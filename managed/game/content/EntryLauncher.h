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
    pravix::Ref<ContentEntry> fixedEntry;
    // The slot made current and named; 0: the fixed entry's.
    int32_t slotNumber = 0;
    pravix::Ref<pravix::String> slotName;
    // Load the entry of entryName from the script table rather than prepare the chosen one from the
    // content table.
    bool startByName = false;
    pravix::Ref<pravix::String> entryName;
    // After a launch: the chosen entry alone.
    pravix::Ref<pravix::List<pravix::Ref<ContentEntry>>> candidates;
};
} // namespace Game
