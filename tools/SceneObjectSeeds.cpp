// tessaly-scene-object-seeds: writes the level seeds of the scene-objects fuzz target.
//
//     tessaly-scene-object-seeds FOLDER
//
// Each seed is the level game object of the target (tools/SceneObjectsFuzzLevel.h) as the engine's
// write transfer stores it, behind the byte that selects the level: once listing its own transform,
// and once each with that reference damaged to name nothing, the level's other game object (an
// object of another class) and the other game object's transform (a component another game object
// owns). The other seeds of fuzz/corpus/scene_objects were laid out by hand.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/WriteTransfer.h"
#include "tools/SceneObjectsFuzzLevel.h"

namespace sceneobjectseeds
{
using namespace sceneobjectsfuzz;

constexpr char kLevelSelector = 3;

// The game object as it lists its own transform, with its name; its references are instance ids.
std::string WriteLevelGameObject()
{
    GameObject& read = MakeLevel();
    read.SetName("Holder");
    read.AttachComponentRaw(*static_cast<Tessaly::Component*>(DereferencePPtr(kReadTransformID)));
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer(0);
    transfer.InitWrite(writer);
    read.TransferWrite(transfer);
    const bool written = transfer.CompleteWriting();
    const int32_t ids[] = {kReadGameObjectID, kReadTransformID, kOtherGameObjectID, kOtherTransformID};
    DestroyObjectsByInstanceIDs(ids, 4);
    return written ? std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()) : std::string();
}

// The stored list: one entry, its reference an instance id and an empty path id.
std::string StoredList(int32_t instanceID)
{
    const int32_t count = 1;
    const int64_t pathID = 0;
    std::string list(reinterpret_cast<const char*>(&count), sizeof(count));
    list.append(reinterpret_cast<const char*>(&instanceID), sizeof(instanceID));
    list.append(reinterpret_cast<const char*>(&pathID), sizeof(pathID));
    return list;
}
} // namespace sceneobjectseeds

int main(int argc, char** argv)
{
    using namespace sceneobjectseeds;
    if (argc != 2)
    {
        std::fputs("usage: tessaly-scene-object-seeds FOLDER\n", stderr);
        return 2;
    }
    StartSceneObjects();
    const std::string stored = WriteLevelGameObject();
    const std::string own = StoredList(kReadTransformID);
    const size_t at = stored.find(own);
    if (at == std::string::npos)
    {
        std::fputs("The game object's stored list is no longer where the damaged seeds are placed.\n", stderr);
        return 1;
    }
    const std::pair<const char*, int32_t> seeds[] = {
        {"level-game-object", kReadTransformID},
        {"level-component-names-nothing", kReadTransformID ^ 0x5c3a0000},
        {"level-component-names-a-game-object", kOtherGameObjectID},
        {"level-component-owned-by-another", kOtherTransformID},
    };
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "Could not create '%s'.\n", folder.c_str());
        return 1;
    }
    for (const auto& [name, reference] : seeds)
    {
        std::string bytes = std::string(1, kLevelSelector) + stored;
        bytes.replace(1 + at, own.size(), StoredList(reference));
        const std::string path = folder + "/" + name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file)
        {
            std::fprintf(stderr, "Could not write '%s'.\n", path.c_str());
            return 1;
        }
    }
    std::printf("Wrote %zu seeds to '%s'.\n", sizeof(seeds) / sizeof(seeds[0]), folder.c_str());
    return 0;
}
