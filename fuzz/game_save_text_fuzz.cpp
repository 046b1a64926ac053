// Loads mutated bytes as a save file and reads every entry it holds through every typed accessor, then
// saves and loads it again when it loaded. Damaged numbers, colours and maps raise FormatException naming
// their key; nothing else may throw, and a good file must survive its own save.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/File.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PopupDialog.h"

namespace
{
std::string s_Folder;
pravix::Ref<Game::GameDataStore> s_Store;

void CloseDialogs()
{
    while (auto* dialog = TessalyEngine::Object::FindOneOfType<Game::PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
}

void ReadEveryWay(Game::GameDataStore* store, pravix::String* key)
{
    store->GetString(key);
    store->GetInt(key);
    store->GetBool(key);
    store->GetStringList(key);
    try
    {
        store->GetFloat(key);
    }
    catch (pravix::FormatException*)
    {
    }
    try
    {
        store->GetColor(key);
    }
    catch (pravix::FormatException*)
    {
    }
    try
    {
        store->GetIntMap(key);
    }
    catch (pravix::FormatException*)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    char folder[] = "/tmp/game-save-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    s_Folder = folder;
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("fuzzed store"));
    s_Store = holder->AddComponent<Game::GameDataStore>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pravix::String* path = pravix::String::FromUTF8((s_Folder + "/input.sav").c_str());
    pravix::File::WriteAllBytes(path, fuzzgame::Bytes(data, size));
    Game::GameDataStore* store = s_Store;
    bool loaded = false;
    try
    {
        loaded = store->Load(path);
    }
    catch (pravix::FormatException*)
    {
        // The mode settings read the stored multiplier: a damaged one ends the load with its key.
    }
    CloseDialogs();
    // The plain keys in a managed list: the collector does not look into a std::vector.
    auto* keys = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    store->entries->ForEach([&](const pravix::Ref<pravix::String>& key, const pravix::Ref<pravix::String>&)
                            { keys->Add(store->Scramble(key, false)); });
    for (int32_t i = 0; i < keys->Count(); i++)
        ReadEveryWay(store, (*keys)[i]);
    if (loaded)
    {
        try
        {
            if (!store->Save(false))
                std::abort();
        }
        catch (pravix::FormatException*)
        {
            return 0;
        }
        if (!store->Load(path))
            std::abort();
        CloseDialogs();
    }
    return 0;
}
