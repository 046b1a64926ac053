// Builds mutated content sources with the content tool as `tessaly-content build` does: a scene's objects
// source (the JSON form of its objects, their references and sources) in a content folder whose bundle
// source lists it, a shader source (its fields and program texts, written unchecked), a PNG picture, and
// the bundle source itself (its managers' fields, externals and scenes) beside an empty scene. Each must
// build or be refused with its file, line and reason, without touching memory outside what the tool
// allocated. Input: one byte choosing the kind of source (scene, shader, picture, bundle), then the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileUtilities.h"
#include "fuzz/FuzzLog.h"
#include "tools/Content/ContentEngine.h"
#include "tools/Content/PngImage.h"
#include "tools/Content/SampleBundle.h"
#include "tools/Content/ShaderAsset.h"

namespace contentsourcesfuzz
{
// The managers start-up loads first, and the build's one scene: the scene source under test.
constexpr const char* kBundleSource =
    R"({"managers": {"PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
        "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["Assets/A.tessaly"]}}})";
constexpr int32_t kMaxPictureSize = 2048;

std::string s_Folder;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string Write(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = s_Folder + "/" + name;
    Check(WriteBytesToFile(data, size, path.c_str()));
    return path;
}

// A refusal names the file at fault: the source itself, or for a scene the source or another file of the
// content folder that it names.
void ExpectNamed(const std::string& error, const std::string& path)
{
    if (error.find(path) == std::string::npos)
        std::fprintf(stderr, "%s\n", error.c_str());
    Check(error.find(path) != std::string::npos);
}
} // namespace contentsourcesfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace contentsourcesfuzz;
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    StartContentEngine();
    char folder[] = "/tmp/tessaly-content-sources-fuzz-XXXXXX";
    Check(mkdtemp(folder) != nullptr);
    s_Folder = folder;
    Check(CreateDirectoryAtPath((s_Folder + "/Assets").c_str()));
    // A bundle source under test has a folder of its own, with one empty scene it may list.
    Check(CreateDirectoryAtPath((s_Folder + "/Bundle").c_str()));
    Check(CreateDirectoryAtPath((s_Folder + "/Bundle/Assets").c_str()));
    Write("Bundle/Assets/A.tessaly", reinterpret_cast<const uint8_t*>("[]"), 2);
    Write("bundle.json", reinterpret_cast<const uint8_t*>(kBundleSource),
          std::char_traits<char>::length(kBundleSource));
    // Nothing of the run stays behind.
    std::atexit([] { RemovePathRecursively(s_Folder.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace contentsourcesfuzz;
    if (size == 0)
        return 0;
    std::string error;
    switch (data[0] % 4)
    {
    case 0:
    {
        Write("Assets/A.tessaly", data + 1, size - 1);
        const std::string output = s_Folder + "/Data";
        if (!WriteSampleBundle((s_Folder + "/bundle.json").c_str(), output.c_str(), error))
            ExpectNamed(error, s_Folder);
        RemovePathRecursively(output.c_str());
        break;
    }
    case 1:
    {
        const std::string shader = Write("Fuzz.shader.json", data + 1, size - 1);
        TypeTree tree(kMemTypeTree);
        dynamic_array<uint8_t> stored(kMemTempAlloc);
        if (!BuildShaderAsset(shader.c_str(), nullptr, tree, stored, error))
            ExpectNamed(error, shader);
        ShaderDeclarations declarations;
        error.clear();
        if (!ReadShaderDeclarations(shader.c_str(), declarations, error))
            ExpectNamed(error, shader);
        break;
    }
    case 3:
    {
        // Some refusals are of the bundle as a whole (a manager or scene it lacks, the scripts of an earlier
        // input's assemblies already running) and name no file.
        const std::string bundle = Write("Bundle/bundle.json", data + 1, size - 1);
        const std::string output = s_Folder + "/Data";
        WriteSampleBundle(bundle.c_str(), output.c_str(), error);
        RemovePathRecursively(output.c_str());
        break;
    }
    default:
    {
        const std::string picture = Write("Fuzz.png", data + 1, size - 1);
        PngImage image;
        if (!DecodePngFile(picture.c_str(), kMaxPictureSize, image, error))
            ExpectNamed(error, picture);
        else
            Check(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);
        break;
    }
    }
    return 0;
}
