// Reads mutated bytes through the text byte reader three ways: as a dictionary, as comma-separated rows
// and line by line keeping empty lines. Every read ends at the buffer's end.
#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/state/TextByteReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pravix::Array<uint8_t>* bytes = fuzzgame::Bytes(data, size);
    pravix::NewObject<Game::TextByteReader>(bytes)->ReadDictionary();
    auto* rows = pravix::NewObject<Game::TextByteReader>(bytes);
    while (rows->ReadCsvRow() != nullptr)
    {
    }
    auto* lines = pravix::NewObject<Game::TextByteReader>(bytes);
    while (lines->ReadLine(false) != nullptr)
    {
    }
    return 0;
}
