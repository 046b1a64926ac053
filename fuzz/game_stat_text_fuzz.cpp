// Reads mutated bytes as the saved form of a stat block. Nothing may throw (a bad piece is logged and
// skipped), and what the block writes back must read into a block that writes the same text.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/services/StatBlock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* block = pravix::NewObject<Game::StatBlock>();
    Game::StatBlock::ParseInto(block, fuzzgame::Text(data, size));
    pravix::String* written = block->ToText();
    auto* again = pravix::NewObject<Game::StatBlock>();
    Game::StatBlock::ParseInto(again, written);
    if (again->ToText()->ToUTF8() != written->ToUTF8())
        std::abort();
    return 0;
}
