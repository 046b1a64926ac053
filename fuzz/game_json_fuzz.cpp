// Reads mutated text as a JSON document and as an array, and writes what it read back: the text written
// must read again and write back the same, since read strings are written as they stand. Deep nesting
// must be refused, never run the stack out.
#include <cstdlib>

#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/services/JsonArray.h"
#include "managed/game/services/JsonObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pravix::String* text = fuzzgame::Text(data, size);
    if (Game::JsonObject* document = Game::JsonObject::Parse(text))
    {
        pravix::String* written = document->ToString();
        Game::JsonObject* again = Game::JsonObject::Parse(written);
        if (again == nullptr || !again->ToString()->Equals(written))
            std::abort();
        pravix::NewObject<Game::JsonObject>(document);
    }
    if (Game::JsonArray* array = Game::JsonArray::Parse(text))
        array->ToString();
    return 0;
}
