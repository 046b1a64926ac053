// tessaly-stored-object-seeds: writes the seeds of a fuzz target that reads objects' stored form.
//
//     tessaly-stored-object-seeds TARGET FOLDER
//
// TARGET is settings_managers, renderer, shader_object or physics2d_components. The managers', renderers'
// and 2D components' seeds are the target's class byte and what the engine writes of a new object of that
// class (a renderer with two materials and a sorting order, a kinematic 2D body with frozen axes); the shaders' seeds
// are what the content tool builds of the sample shaders' sources, programs and all. fuzz/corpus/TARGET is this
// program's output, and the content tests check that it still is.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/WriteTransfer.h"
#include "tools/Content/ContentEngine.h"
#include "tools/Content/ShaderAsset.h"
#include "tools/SeedFolder.h"

namespace storedobjectseeds
{
using Bytes = SeedBytes;

Bytes Written(Object& object)
{
    dynamic_array<uint8_t> written(kMemTempAlloc);
    MemoryCacheWriter writer(written);
    WriteTransfer transfer(0);
    transfer.InitWrite(writer);
    object.TransferWrite(transfer);
    transfer.CompleteWriting();
    return Bytes(written.begin(), written.end());
}

template <class T> T& NewReset()
{
    Object* object = Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    return *static_cast<T*>(object);
}

// The class byte the target reads first, then the object's stored bytes; the object is destroyed.
Seed ClassSeed(const char* name, uint8_t classByte, Object& object)
{
    Bytes seed{classByte};
    const Bytes stored = Written(object);
    seed.insert(seed.end(), stored.begin(), stored.end());
    Object::DestroyAndFree(&object);
    return {name, seed};
}

// In the order of the target's class list.
std::vector<Seed> SettingsManagerSeeds()
{
    return {
        ClassSeed("graphics-settings", 0, NewReset<GraphicsSettings>()),
        ClassSeed("player-settings", 1, NewReset<PlayerSettings>()),
        ClassSeed("quality-settings", 2, NewReset<QualitySettings>()),
        ClassSeed("runtime-initialize-on-load-manager", 3, NewReset<RuntimeInitializeOnLoadManager>()),
        ClassSeed("tag-manager", 4, NewReset<TagManager>()),
        ClassSeed("time-manager", 5, NewReset<TimeManager>()),
        ClassSeed("input-manager", 6, NewReset<InputManager>()),
    };
}

template <class T> T& RendererWithMaterials()
{
    T& renderer = NewReset<T>();
    renderer.SetMaterialCount(2);
    renderer.SetMaterialID(12, 0);
    renderer.SetMaterialID(-34, 1);
    renderer.SetSortingOrder(5);
    return renderer;
}

std::vector<Seed> RendererSeeds()
{
    return {
        ClassSeed("mesh-renderer", 0, RendererWithMaterials<MeshRenderer>()),
        ClassSeed("sprite-renderer", 1, RendererWithMaterials<SpriteRenderer>()),
        ClassSeed("lightmap-settings", 2, NewReset<LightmapSettings>()),
    };
}

std::vector<Seed> Physics2DComponentSeeds()
{
    BoxCollider2D& box = NewReset<BoxCollider2D>();
    box.SetSize(Vector2f(2.0f, 0.5f));
    Rigidbody2D& body = NewReset<Rigidbody2D>();
    body.SetBodyType(kRigidbodyType2DKinematic, false);
    body.SetConstraints(kRigidbodyConstraints2DFreezePositionX | kRigidbodyConstraints2DFreezeRotation);
    return {
        ClassSeed("physics2d-settings", 0, NewReset<Physics2DSettings>()),
        ClassSeed("box-collider2d", 1, box),
        ClassSeed("rigidbody2d", 2, body),
    };
}

std::vector<Seed> ShaderSeeds()
{
    std::vector<Seed> seeds;
    for (const char* name : {"UnlitColor", "Internal-BlitCopy", "Internal-DepthNormalsTexture"})
    {
        const std::string source = std::string(TESSALY_CONTENT_DIR "/Shaders/") + name + ".shader.json";
        TypeTree tree(kMemTypeTree);
        dynamic_array<uint8_t> data(kMemTempAlloc);
        std::string error;
        if (!BuildShaderAsset(source.c_str(), nullptr, tree, data, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            return {};
        }
        seeds.push_back({name, Bytes(data.begin(), data.end())});
    }
    return seeds;
}
} // namespace storedobjectseeds

int main(int argc, char** argv)
{
    using namespace storedobjectseeds;
    if (argc != 3)
    {
        std::fputs("usage: tessaly-stored-object-seeds TARGET FOLDER\n", stderr);
        return 2;
    }
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartContentEngine();
    const std::string target = argv[1];
    const std::vector<Seed> seeds = target == "settings_managers"      ? SettingsManagerSeeds()
                                    : target == "renderer"             ? RendererSeeds()
                                    : target == "shader_object"        ? ShaderSeeds()
                                    : target == "physics2d_components" ? Physics2DComponentSeeds()
                                                                       : std::vector<Seed>();
    if (seeds.empty())
    {
        std::fprintf(stderr, "No seeds for '%s'.\n", target.c_str());
        return 1;
    }
    const std::string folder = argv[2];
    return WriteSeedFolder(folder, seeds);
}
