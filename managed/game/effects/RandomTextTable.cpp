#include "managed/game/effects/RandomTextTable.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"

namespace Game
{
RandomTextTable::TextList* RandomTextTable::Entries()
{
    if (s_Entries.Get() == nullptr)
        s_Entries = pravix::NewObject<TextList>();
    return s_Entries;
}

pravix::String* RandomTextTable::Pick()
{
    TextList* entries = Entries();
    return (*entries)[TessalyEngine::Random::Range(0, entries->Count())];
}
} // namespace Game
