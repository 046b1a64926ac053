// Reads mutated bytes through the text byte reader three ways: as a dictionary, as comma-separated rows
// and line by line keeping empty lines; then loads them as the text table in both of its formats and
// looks a key up. Every read ends at the buffer's end.
#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/uitoolkit/text/Localization.h"
#include "managed/game/uitoolkit/text/TextByteReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The table keeps its language in the preferences.
    fuzzgame::StartWorld()->SetSystemTexts("", "");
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
    // Each input loads into an empty table, so that no columns pile up over the run.
    Game::Localization::isLoaded = false;
    Game::Localization::languageNames = nullptr;
    Game::Localization::translations = nullptr;
    Game::Localization::singleTable = nullptr;
    Game::Localization::currentLanguage = nullptr;
    Game::Localization::currentColumn = -1;
    if (Game::Localization::LoadTable(bytes))
        Game::Localization::Get(pravix::Str("KEY"));
    Game::Localization::SetLanguageBytes(pravix::Str("Fuzz"), bytes);
    Game::Localization::Get(pravix::Str("KEY"));
    return 0;
}
