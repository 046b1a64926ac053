#include "managed/game/services/RandomTextTable.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/game/services/GameDataStore.h"

namespace Game
{
namespace randomtexttabledetail
{
const char* const kEntries[] = {
#include "managed/game/services/RandomTextEntries.inc"
};
} // namespace randomtexttabledetail
using namespace randomtexttabledetail;

RandomTextTable::TextList* RandomTextTable::Entries()
{
    if (s_Entries.Get() == nullptr)
    {
        s_Entries = pravix::NewObject<TextList>();
        for (const char* entry : kEntries)
            s_Entries->Add(pravix::Str(entry));
    }
    return s_Entries;
}

pravix::String* RandomTextTable::Pick()
{
    TextList* entries = Entries();
    return (*entries)[TessalyEngine::Random::Range(0, entries->Count())];
}

pravix::String* RandomTextTable::PickKept(pravix::String* suffix)
{
    GameDataStore* store = GameDataStore::Instance();
    pravix::String* key = pravix::String::Concat(KeptKeyPrefix(), suffix);
    return store->GetStringOr(key, Pick());
}
} // namespace Game
