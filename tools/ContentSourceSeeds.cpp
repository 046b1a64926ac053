// tessaly-content-source-seeds: writes the seeds of the content-sources fuzz target.
//
//     tessaly-content-source-seeds FOLDER
//
// Each seed is the target's kind byte (0 a scene's objects source, 1 a shader source, 2 a PNG picture, 3 a
// bundle source) and a file: the sample game's own scene, shader and bundle sources and its crate picture,
// and a picture the engine's PNG encoder makes. fuzz/corpus/content_sources is this program's output, and the content
// tests check that it still is.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Image/PNGEncoding.h"
#include "tools/SeedFolder.h"

namespace contentsourceseeds
{
using Bytes = SeedBytes;

enum SourceKind : uint8_t
{
    kScene = 0,
    kShader = 1,
    kPicture = 2,
    kBundle = 3,
};

Bytes WithKind(SourceKind kind, const Bytes& file)
{
    Bytes seed(file.size() + 1, kind);
    std::copy(file.begin(), file.end(), seed.begin() + 1);
    return seed;
}

// Empty when the file cannot be read, which fails the program.
Bytes ContentFile(const char* relativePath)
{
    std::ifstream in(std::string(TESSALY_CONTENT_DIR "/") + relativePath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An RGBA picture of 5 x 3 with a pattern in every channel.
Bytes EncodedPicture()
{
    Bytes pixels(5 * 3 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 53 + 7);
    ImageView view;
    view.Init(kTexFormatRGBA32, 5, 3, 5 * 4, pixels.data());
    dynamic_array<uint8_t> file(kMemTempAlloc);
    if (!EncodeImageToPNG(view, file))
        return {};
    return Bytes(file.begin(), file.end());
}

std::vector<Seed> Seeds()
{
    return {
        {"scene-extra", WithKind(kScene, ContentFile("Assets/Scenes/Extra.tessaly"))},
        {"scene-main", WithKind(kScene, ContentFile("Assets/Scenes/Main.tessaly"))},
        {"shader-unlit-color", WithKind(kShader, ContentFile("Shaders/UnlitColor.shader.json"))},
        {"shader-swap-color", WithKind(kShader, ContentFile("Shaders/Tests/SwapColor.shader.json"))},
        {"picture-crate", WithKind(kPicture, ContentFile("Textures/Crate.png"))},
        {"picture-encoded-5x3", WithKind(kPicture, EncodedPicture())},
        {"bundle-sample", WithKind(kBundle, ContentFile("bundle.json"))},
    };
}
} // namespace contentsourceseeds

int main(int argc, char** argv)
{
    using namespace contentsourceseeds;
    if (argc != 2)
    {
        std::fputs("usage: tessaly-content-source-seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<Seed> seeds = Seeds();
    return WriteSeedFolder(folder, seeds);
}
