// Reads mutated text as an item's save text into a member item. Nothing may throw (a bad part is logged
// and skipped), and what the item writes back must read into a fresh item that writes the same text.
#include <cstdlib>

#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"

namespace
{
Game::GameItem* NewItem()
{
    return pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("item"))->AddComponent<Game::MemberItem>();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game::GameItem* item = NewItem();
    item->ReadSaveParts(fuzzgame::Text(data, size));
    pravix::String* written = item->ToSaveText();
    Game::GameItem* again = NewItem();
    again->ReadSaveParts(written);
    const bool same = again->ToSaveText()->ToUTF8() == written->ToUTF8();
    TessalyEngine::Object::DestroyImmediate(item->GetGameObject());
    TessalyEngine::Object::DestroyImmediate(again->GetGameObject());
    if (!same)
        std::abort();
    return 0;
}
