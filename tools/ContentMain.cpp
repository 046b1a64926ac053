// tessaly-content: lays out serialized files for tests and the sample game's bundle.
//
//     tessaly-content relayout INPUT OUTPUT [--big-endian] [--no-type-trees]
//     tessaly-content build CONTENT_FOLDER DATA_FOLDER
//     tessaly-content bundle CONTENT_JSON DATA_FOLDER
//     tessaly-content fixture MANIFEST SUPPORT_FOLDER CONTENT_FOLDER STAGE_FOLDER DATA_FOLDER
//     tessaly-content json FILE
//     tessaly-content shader SOURCE OUTPUT [--unchecked]
//
// relayout writes INPUT again as a file of the newest version in the chosen byte order, with or
// without type trees, keeping every object, its data and the file's externals, or refuses with the
// reason and writes nothing (see tools/Content/SerializedFileRelayout.h). bundle writes the
// bundle's "Data" folder from the content sources (see tools/Content/SampleBundle.h); build does the
// same from a content folder, whose sources are its "bundle.json". fixture writes a game test's bundle from
// its manifest, staging its sources with the support folder's shared managers and sets and the content
// folder's shaders (see tools/Content/FixtureBundle.h). shader writes a serialized file
// holding one shader asset built from its source (see tools/Content/ShaderAsset.h). Every OpenGL ES program
// the tool writes is compiled and linked on Mesa first, and refused when it fails; --unchecked writes a
// shader's programs as they are (a test's shader that is meant not to compile).
#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "tools/Content/ContentDump.h"
#include "tools/Content/ContentEngine.h"
#include "tools/Content/FixtureBundle.h"
#include "tools/Content/GlslProgramCheck.h"
#include "tools/Content/SampleBundle.h"
#include "tools/Content/SerializedFileRelayout.h"
#include "tools/Content/ShaderAsset.h"

namespace contentmain
{
constexpr const char* kUsage = "usage: tessaly-content relayout INPUT OUTPUT [--big-endian] [--no-type-trees]\n"
                               "       tessaly-content build CONTENT_FOLDER DATA_FOLDER\n"
                               "       tessaly-content bundle CONTENT_JSON DATA_FOLDER\n"
                               "       tessaly-content fixture MANIFEST SUPPORT_FOLDER CONTENT_FOLDER STAGE_FOLDER "
                               "DATA_FOLDER\n"
                               "       tessaly-content json FILE\n"
                               "       tessaly-content shader SOURCE OUTPUT [--unchecked]\n";

void StartRuntimeCore()
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartContentEngine();
}

int Relayout(const char* input, const char* output, const SerializedFileWriter::Options& options)
{
    size_t written = 0;
    std::string error;
    if (!RelayoutSerializedFile(input, output, options, written, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("Wrote %zu objects to '%s'.\n", written, output);
    return 0;
}

int RelayoutCommand(int argc, char** argv)
{
    SerializedFileWriter::Options options;
    for (int i = 4; i < argc; i++)
    {
        if (std::strcmp(argv[i], "--big-endian") == 0)
            options.bigEndian = true;
        else if (std::strcmp(argv[i], "--no-type-trees") == 0)
            options.typeTrees = false;
        else
        {
            std::fprintf(stderr, "unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    StartRuntimeCore();
    return Relayout(argv[2], argv[3], options);
}

int BundleCommand(const std::string& sources, const char* dataFolder)
{
    StartRuntimeCore();
    std::string error;
    if (!WriteSampleBundle(sources.c_str(), dataFolder, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("Wrote the bundle data to '%s'.\n", dataFolder);
    return 0;
}
int FixtureCommand(char** argv)
{
    StartRuntimeCore();
    std::string error;
    if (!WriteFixtureBundle(FixtureFolders{argv[2], argv[3], argv[4], argv[5], argv[6]}, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("Wrote the fixture bundle data to '%s'.\n", argv[6]);
    return 0;
}

int JsonCommand(const char* path)
{
    StartRuntimeCore();
    EngineString text;
    std::string error;
    if (!SerializedFileToJson(path, text, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", text.c_str());
    return 0;
}

int ShaderCommand(const char* source, const char* output, bool checked)
{
    StartRuntimeCore();
    std::string error;
    GlslProgramCheck glsl;
    if (!WriteShaderAsset(source, checked ? &glsl : nullptr, output, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("Wrote the shader asset to '%s'.\n", output);
    return 0;
}
} // namespace contentmain

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "relayout") == 0)
        return contentmain::RelayoutCommand(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "bundle") == 0)
        return contentmain::BundleCommand(argv[2], argv[3]);
    if (argc == 7 && std::strcmp(argv[1], "fixture") == 0)
        return contentmain::FixtureCommand(argv);
    if (argc == 3 && std::strcmp(argv[1], "json") == 0)
        return contentmain::JsonCommand(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "shader") == 0)
        return contentmain::ShaderCommand(argv[2], argv[3], true);
    if (argc == 5 && std::strcmp(argv[1], "shader") == 0 && std::strcmp(argv[4], "--unchecked") == 0)
        return contentmain::ShaderCommand(argv[2], argv[3], false);
    if (argc == 4 && std::strcmp(argv[1], "build") == 0)
        return contentmain::BundleCommand(std::string(argv[2]) + "/bundle.json", argv[3]);
    std::fputs(contentmain::kUsage, stderr);
    return 2;
}
