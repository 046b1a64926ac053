// Reads mutated text as both of the game's tab-separated layout tables. A malformed cell ends a table
// with an error line; nothing may throw out of the readers.
#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/services/TextAssetLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pravix::String* text = fuzzgame::Text(data, size);
    Game::TextAssetLoader::ReadPointTable(pravix::Str("points"), text,
                                          pravix::NewObject<Game::TextAssetLoader::PointTable>());
    Game::TextAssetLoader::ReadPlacementTable(pravix::Str("placements"), text,
                                              pravix::NewObject<Game::TextAssetLoader::PlacementTable>());
    return 0;
}
